// The communication log: one line per request, reply and port event, as the log window and the
// trace show it. CommLog keeps the newest lines in a ring of fixed size (old ones drop); a line is
// formatted only when it is shown, so recording costs a copy of its bytes and its words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "serial/frame_description.h"

namespace axiora {

enum class LogDirection : std::uint8_t { Request, Reply, Note };

struct LogLine {
    std::uint32_t atMs = 0;  // since the log started
    LogDirection direction = LogDirection::Note;
    FramePath path = FramePath::None;
    TrafficKind kind = TrafficKind::Other;
    bool failure = false;
    std::vector<std::uint8_t> bytes;
    std::string meaning;
};

// The kinds a filter can show; a failure line is shown when its kind or "failures" is chosen.
struct LogFilter {
    bool status = true;
    bool commands = true;
    bool transfers = true;
    bool detection = true;
    bool failures = true;
    bool shows(const LogLine& line) const;
};

// "->", "<-", "--".
std::string_view directionMark(LogDirection direction);
// "02 25 52 30 30", and "|.%R00|" with '.' for what is not printable.
std::string hexText(const std::vector<std::uint8_t>& bytes);
std::string printableText(const std::vector<std::uint8_t>& bytes);
// The whole line as the trace and the saved log write it:
//   "    1200 ms  -> direct  05 11 46 45 30 30 32 32 36 30  |..FE002260|  status X"
std::string formatLogLine(const LogLine& line);

// Where recorded lines go: the log window's ring, the trace.
class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void addLine(const LogLine& line) = 0;
};

class CommLog final : public LogSink {
  public:
    static constexpr std::size_t kDefaultCapacity = 5000;
    explicit CommLog(std::size_t capacity = kDefaultCapacity);

    // While paused, lines are not kept (they are counted).
    void addLine(const LogLine& line) override;
    void clear();
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    std::size_t capacity() const { return ring_.size(); }
    std::size_t size() const { return size_; }
    // Line i, the oldest kept first.
    const LogLine& at(std::size_t i) const;
    // Every line ever kept has a number, counting from 0; line i holds number firstNumber() + i.
    // A reader that remembers the numbers it has seen learns what dropped out and what came in.
    std::uint64_t firstNumber() const { return added_ - size_; }
    std::uint64_t endNumber() const { return added_; }
    std::uint64_t missedWhilePaused() const { return missed_; }

    // Every kept line, formatted, one a line.
    std::string text() const;

  private:
    std::vector<LogLine> ring_;
    std::size_t head_ = 0;  // where the oldest line is
    std::size_t size_ = 0;
    std::uint64_t added_ = 0;
    std::uint64_t missed_ = 0;
    bool paused_ = false;
};

}  // namespace axiora
