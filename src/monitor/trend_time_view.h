// The stretch of time a trend chart shows, as a scope's time base: it follows the newest reading with
// the chosen span until the user zooms or pans, and then holds the stretch chosen until told to
// follow again. Times are calendar times in ms.
#pragma once

#include <cstdint>

namespace axiora {

struct TimeRange {
    double startMs = 0;
    double endMs = 0;
    double widthMs() const { return endMs - startMs; }
    bool operator==(const TimeRange&) const = default;
};

// The narrowest and widest stretch a zoom reaches.
inline constexpr double kNarrowestTrendViewMs = 1000;
inline constexpr double kWidestTrendViewMs = 24.0 * 3600 * 1000;

class TrendTimeView {
  public:
    // The stretch shown: held, or the last `spanMs` up to the newest reading `latestMs`; a trend
    // younger than its span starts at its first reading `firstMs`.
    TimeRange shown(double spanMs, double firstMs, double latestMs) const;

    bool following() const { return !held_; }
    // Follows the newest reading again.
    void follow() { held_ = false; }
    // Holds `range` as it is.
    void hold(TimeRange range);

    // Narrows (factor < 1) or widens (> 1) the stretch `current` about `anchorMs`, which stays where
    // it is on the chart; the width stays within kNarrowestTrendViewMs and kWidestTrendViewMs.
    void zoom(TimeRange current, double factor, double anchorMs);
    // Moves the stretch `current` by `fraction` of its width (negative: back in time).
    void pan(TimeRange current, double fraction);
    // Moves the stretch `current` by `ms`.
    void shift(TimeRange current, double ms);

  private:
    bool held_ = false;
    TimeRange range_;
};

}  // namespace axiora
