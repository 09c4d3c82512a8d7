// The monitor's ticks on the command line: on a grid of their period, one overdue tick at once after
// an exchange that overran, and a stop signal ending the wait for a tick whenever it comes.
#include "tick_clock.h"

#include <pthread.h>
#include <signal.h>

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <thread>

namespace axiora::cli {
namespace {

using std::chrono::milliseconds;
using TimePoint = TickClock::Clock::time_point;

TEST(TickClock, TicksKeepToTheirGridAndAnOverrunBringsOneTickAtOnce) {
    const TimePoint start{};
    const milliseconds period(200);
    struct Case {
        const char* what;
        milliseconds due, now, next;
    };
    const Case cases[] = {
        {"on time", milliseconds(200), milliseconds(201), milliseconds(400)},
        {"late within the period", milliseconds(200), milliseconds(390), milliseconds(400)},
        {"one period overrun: the next is overdue at once", milliseconds(200), milliseconds(450),
         milliseconds(400)},
        {"several overrun: one overdue tick, none made up", milliseconds(200), milliseconds(1250),
         milliseconds(1200)},
    };
    for (const Case& c : cases) {
        const TimePoint next = nextTickDue(start + c.due, start + c.now, period);
        EXPECT_EQ(next - start, c.next) << c.what;
        EXPECT_EQ(nextTickDue(next, next, period) - next, period) << c.what << ": then the grid goes on";
    }
}

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void requestStop(int) {
    stopRequested = 1;
}

// A signal that comes while the tool waits for a tick (or just before it starts to) ends the wait at
// once: with a period of an hour the test would time out otherwise.
TEST(TickClock, AStopSignalEndsTheWaitForATick) {
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGINT, &action, &previous), 0);

    stopRequested = 1;
    TickClock ticks{std::chrono::hours(1)};
    EXPECT_FALSE(ticks.waitForTick(stopRequested)) << "a stop already asked for";

    stopRequested = 0;
    const pthread_t waiter = pthread_self();
    std::atomic<bool> waiting{false};
    std::thread signaller([&] {
        while (!waiting) {
            std::this_thread::yield();
        }
        pthread_kill(waiter, SIGINT);
    });
    waiting = true;
    EXPECT_FALSE(ticks.waitForTick(stopRequested));
    signaller.join();
    EXPECT_EQ(stopRequested, 1);
    sigaction(SIGINT, &previous, nullptr);
}

}  // namespace
}  // namespace axiora::cli
