// A clock for tests: time passes only when the code under test sleeps or a test advances it, so a
// 4000 ms limit is checked exactly and costs no real time.
//
//   VirtualClock clock;                 // tick starts at 0
//   VirtualClock nearWrap(0xFFFFFF00);  // tick wraps to 0 after 256 ms
//   clock.advance(50);                  // 50 ms pass
//   clock.nowMs();                      // virtual ms since construction, never wraps
//
// Two time lines are kept: tickMs() is what the program sees (32-bit, wraps at 2^32, starts at the
// chosen start tick); nowMs() is the test's own 64-bit time line (starts at 0, never wraps). The
// scripted port schedules its bytes on the nowMs() line, so a script reads the same whatever the
// start tick.
#pragma once

#include <cstdint>

#include "interfaces/clock.h"

namespace axiora::test {

class VirtualClock final : public Clock {
  public:
    explicit VirtualClock(std::uint32_t startTick = 0) : startTick_(startTick) {}

    // The program's tick: start tick + elapsed time, modulo 2^32.
    std::uint32_t tickMs() override;
    // Advances virtual time by `ms`; returns at once.
    void sleepMs(std::uint32_t ms) override { advance(ms); }

    // Lets `ms` milliseconds pass.
    void advance(std::uint64_t ms) { elapsed_ += ms; }
    // Moves to the moment `momentMs` of the nowMs() line; a moment in the past changes nothing.
    void advanceTo(std::uint64_t momentMs);
    // Virtual milliseconds since construction (the test's time line; never wraps).
    std::uint64_t nowMs() const { return elapsed_; }
    std::uint32_t startTick() const { return startTick_; }

  private:
    std::uint32_t startTick_;
    std::uint64_t elapsed_ = 0;
};

}  // namespace axiora::test
