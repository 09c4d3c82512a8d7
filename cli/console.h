// Standard error as the command-line tool's window onto the user: the messages the windows would
// show in message boxes, and the progress bar of a transfer, drawn on one line that is rewritten in
// place, only when standard error is a terminal.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

#include "interfaces/progress_owner.h"
#include "interfaces/user_messages.h"
#include "resources/strings.h"
#include "serial/comm_log.h"

namespace axiora::cli {

class Console {
  public:
    explicit Console(std::FILE* stream = stderr);
    // A console of one device among several run at once: each line starts with `label` ("DEVICE: "),
    // no progress bar is drawn (the devices would overwrite each other's), and the trace goes where
    // `shared`'s goes.
    Console(const Console& shared, std::string label);

    bool isTerminal() const { return terminal_; }
    // A message on a line of its own (a progress line in the way is ended first).
    void printLine(std::string_view text);
    // Rewrites the progress line.
    void drawProgress(std::string_view line);
    // Ends the progress line, if one is drawn.
    void endProgress();

    // Where the trace goes: this console's stream, or a file (null: no trace).
    void traceHere() { traceOn_ = true; }
    void traceTo(std::ostream& file) {
        traceOn_ = true;
        traceFile_ = &file;
    }
    bool tracing() const { return traceOn_; }
    void printTrace(std::string_view line);

  private:
    std::FILE* stream_;
    std::string label_;
    bool traceOn_ = false;
    std::ostream* traceFile_ = nullptr;
    bool terminal_;
    bool progressShown_ = false;
};

// The message boxes: a plain message shows its text, an error box its caption and text.
class ConsoleMessages final : public UserMessages {
  public:
    explicit ConsoleMessages(Console& console) : console_(console) {}
    void showMessage(const std::string& text) override;
    void showError(const std::string& caption, const std::string& text) override;

    int shownCount() const { return shown_; }

  private:
    Console& console_;
    int shown_ = 0;
};

// The trace of the links, as the console prints it.
class ConsoleTrace final : public LogSink {
  public:
    explicit ConsoleTrace(Console& console) : console_(console) {}
    void addLine(const LogLine& line) override { console_.printTrace(formatLogLine(line)); }

  private:
    Console& console_;
};

// A transfer's progress bar and status line: "[#########-----------]  45%  X parameter reading".
class ConsoleProgress final : public ProgressOwner {
  public:
    explicit ConsoleProgress(Console& console) : console_(console) {}
    ~ConsoleProgress() override;
    ConsoleProgress(const ConsoleProgress&) = delete;
    ConsoleProgress& operator=(const ConsoleProgress&) = delete;

    void setProgressRange(int lowest, int highest) override;
    void setProgressPosition(int position) override;
    void setStatusText(std::string_view text) override;

  private:
    void redraw();

    Console& console_;
    int lowest_ = 0;
    int highest_ = 100;
    int position_ = 0;
    std::string status_;
};

}  // namespace axiora::cli
