// The trend of monitoring: every reading becomes a sample (its time since the trend began and on the
// calendar, axis, position, step, speed, M code and error code), kept in a ring of fixed size so that an hour
// of monitoring costs no more memory than a minute. Where an axis's M code or error code changes, the ring
// also keeps a mark, so that a chart can show on its time axis when the module moved on to a new code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "interfaces/axis.h"
#include "interfaces/clock.h"
#include "monitor/axis_reading.h"

namespace axiora {

struct TrendSample {
    std::uint32_t timeMs = 0;  // since the trend began
    Axis axis = Axis::X;
    std::int32_t position = 0;  // pulses
    std::uint16_t step = 0;
    std::uint16_t speed = 0;  // x10pps
    std::uint8_t mCode = 0;
    std::uint8_t errorCode = 0;  // as the module reported it
    std::int64_t clockMs = 0;    // the moment on the calendar: ms since 1970-01-01 00:00 UTC
    bool operator==(const TrendSample&) const = default;
};

TrendSample trendSampleOf(const AxisReading& reading, std::uint32_t timeMs, std::int64_t clockMs = 0);

// The calendar's time in ms since 1970-01-01 00:00 UTC.
using CalendarClock = std::function<std::int64_t()>;
// The system's calendar clock.
std::int64_t systemCalendarMs();

enum class TrendMarkKind { MCode, ErrorCode };

// The axis's M code or error code became `code` at `timeMs`.
struct TrendMark {
    std::uint32_t timeMs = 0;
    Axis axis = Axis::X;
    TrendMarkKind kind = TrendMarkKind::MCode;
    std::uint8_t code = 0;
    std::int64_t clockMs = 0;
    bool operator==(const TrendMark&) const = default;
};

// Ten minutes of monitoring at one reading every 200 ms, twice over, for the readings of the
// operation commands between the ticks.
inline constexpr std::size_t kTrendCapacity = 6000;

class TrendRing {
  public:
    explicit TrendRing(std::size_t capacity = kTrendCapacity);

    // Keeps the sample, dropping the oldest when the ring is full. A code that differs from the last
    // one of the same axis (0 before its first sample) is marked; marks older than the oldest sample
    // kept are dropped with it.
    void add(const TrendSample& sample);
    void clear();

    std::size_t capacity() const { return buffer_.size(); }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Sample `index`, 0 the oldest kept.
    const TrendSample& at(std::size_t index) const;
    const TrendSample& latest() const { return at(count_ - 1); }
    // Every sample kept, the oldest first.
    std::vector<TrendSample> samples() const;
    const std::vector<TrendMark>& marks() const { return marks_; }
    // How many samples were ever added: a reader that saw this count has seen everything.
    std::uint64_t added() const { return added_; }

    // The axis's sample nearest to the calendar time `clockMs`; none when the ring holds no sample
    // of the axis.
    std::optional<TrendSample> nearest(Axis axis, std::int64_t clockMs) const;

  private:
    std::vector<TrendSample> buffer_;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    std::uint64_t added_ = 0;
    std::vector<TrendMark> marks_;
    std::array<std::uint8_t, 2> lastMCode_{};
    std::array<std::uint8_t, 2> lastErrorCode_{};
};

// Where a recorder hands each sample besides its ring (a recording to a file).
class TrendSampleSink {
  public:
    virtual ~TrendSampleSink() = default;
    virtual void take(const TrendSample& sample) = 0;
};

// Takes the readings of monitoring into a ring, timed by the clock from the first reading on. The
// calendar is read once, at that first reading; the samples' calendar times follow the clock from
// there, so that a change of the system's time while monitoring runs does not bend the trend.
class TrendRecorder final : public AxisReadingListener {
  public:
    TrendRecorder(Clock& clock, TrendRing& ring, CalendarClock calendar = systemCalendarMs)
        : clock_(clock), ring_(ring), calendar_(std::move(calendar)) {}
    void onReading(const AxisReading& reading) override;
    // Empties the ring; the next reading starts the time again at 0.
    void restart();
    // Every later sample goes to `sink` too (none with null).
    void setSink(TrendSampleSink* sink) { sink_ = sink; }

  private:
    Clock& clock_;
    TrendRing& ring_;
    CalendarClock calendar_;
    TrendSampleSink* sink_ = nullptr;
    std::optional<std::uint32_t> startTick_;
    std::int64_t startClockMs_ = 0;
};

}  // namespace axiora
