// The system clock, able to hold the line's thread at the first wait after it is armed: a test learns
// that an exchange is in flight (holding()), clicks what it wants to click while that exchange cannot
// end, then lets it go on (release()). With the exchanges on a thread of their own this puts a click
// between two exchanges of a sequence without a race.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

#include "interfaces/clock.h"

namespace axiora::test {

class HoldingClock final : public Clock {
  public:
    std::uint32_t tickMs() override { return inner_.tickMs(); }
    void sleepMs(std::uint32_t ms) override {
        if (armed_.exchange(false)) {
            holding_.store(true);
            // Bounded: a test that never releases fails on its own assertions, not by hanging.
            for (int waited = 0; !released_.load() && waited < 10000; ++waited) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        inner_.sleepMs(ms);
    }

    void armForNextWait() {
        released_.store(false);
        holding_.store(false);
        armed_.store(true);
    }
    bool holding() const { return holding_.load(); }
    void release() { released_.store(true); }

  private:
    SystemClock inner_;
    std::atomic<bool> armed_{false};
    std::atomic<bool> holding_{false};
    std::atomic<bool> released_{false};
};

}  // namespace axiora::test
