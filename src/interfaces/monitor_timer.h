// The main window's monitor timer (id 1, every 200 ms), as monitoring drives it. The window
// implements it with a window timer whose ticks it hands to monitoring's tick handler.
#pragma once

namespace axiora {

inline constexpr int kMonitorTimerId = 1;
inline constexpr int kMonitorPeriodMs = 200;

class MonitorTimer {
  public:
    virtual ~MonitorTimer() = default;
    // Starts the timer with period kMonitorPeriodMs; a running timer starts its period afresh.
    virtual void start() = 0;
    // Stops the timer; stopping a stopped timer does nothing. No tick arrives after it.
    virtual void stop() = 0;
};

}  // namespace axiora
