#include "tick_clock.h"

#ifdef _WIN32
#include <algorithm>
#include <thread>
#else
#include <poll.h>
#include <signal.h>
#endif

namespace axiora::cli {

TickClock::TickClock(std::chrono::milliseconds period) : period_(period), due_(Clock::now() + period) {}

#ifdef _WIN32
bool TickClock::waitForTick(const volatile std::sig_atomic_t& stop) {
    // The console's Ctrl+C handler sets the flag from a thread of its own and wakes no sleep, so
    // the sleep goes in short steps, the flag looked at after each.
    constexpr Clock::duration kStopCheck = std::chrono::milliseconds(20);
    for (;;) {
        if (stop != 0) {
            return false;
        }
        const Clock::time_point now = Clock::now();
        if (now >= due_) {
            break;
        }
        std::this_thread::sleep_for(std::min(due_ - now, kStopCheck));
    }
    due_ = nextTickDue(due_, Clock::now(), period_);
    return true;
}
#else
bool TickClock::waitForTick(const volatile std::sig_atomic_t& stop) {
    // The stop signals are held while the flag is looked at, and let in only during the sleep, so
    // that one arriving in between still ends the sleep at once.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &stops, &previous);
    sigset_t duringSleep = previous;
    sigdelset(&duringSleep, SIGINT);
    sigdelset(&duringSleep, SIGTERM);
    for (;;) {
        if (stop != 0) {
            sigprocmask(SIG_SETMASK, &previous, nullptr);
            return false;
        }
        const Clock::time_point now = Clock::now();
        if (now >= due_) {
            break;
        }
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(due_ - now).count();
        const timespec timeout{static_cast<time_t>(left / 1000000000), static_cast<long>(left % 1000000000)};
        ::ppoll(nullptr, 0, &timeout, &duringSleep);
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    due_ = nextTickDue(due_, Clock::now(), period_);
    return true;
}
#endif

TickClock::Clock::time_point nextTickDue(TickClock::Clock::time_point due, TickClock::Clock::time_point now,
                                         std::chrono::nanoseconds period) {
    due += period;
    if (due <= now) {
        due += ((now - due) / period) * period;
    }
    return due;
}

}  // namespace axiora::cli
