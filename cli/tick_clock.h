// The monitor's ticks on the command line, as a window's timer gives them: one every period on a
// grid from the start, the wait for each spent asleep until it is due or a stop signal (SIGINT,
// SIGTERM) arrives. A tick whose exchange overran its period is followed by one tick at once; the
// ticks missed meanwhile are not made up, and the grid goes on.
#pragma once

#include <chrono>
#include <csignal>

namespace axiora::cli {

class TickClock {
  public:
    using Clock = std::chrono::steady_clock;

    // The first tick is due one period from now.
    explicit TickClock(std::chrono::milliseconds period);

    // True when the next tick is due; false as soon as `stop` is set (by the stop signals' handler).
    bool waitForTick(const volatile std::sig_atomic_t& stop);

  private:
    std::chrono::nanoseconds period_;
    Clock::time_point due_;
};

// When the tick after one due at `due` is due, seen at `now` as that tick is taken: a period later,
// or, if that has passed too, the last moment of the grid passed (the one overdue tick, at once).
TickClock::Clock::time_point nextTickDue(TickClock::Clock::time_point due, TickClock::Clock::time_point now,
                                         std::chrono::nanoseconds period);

}  // namespace axiora::cli
