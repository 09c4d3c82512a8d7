// Ctrl+C while a loop runs: the request is taken as a flag, held back while an exchange runs where
// the system would otherwise cut the exchange short, and the previous handlers are back afterwards.
#include "platform/stop_request.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace axiora {
namespace {

volatile std::sig_atomic_t earlierHandlerCalls = 0;

extern "C" void earlierHandler(int) {
    earlierHandlerCalls = earlierHandlerCalls + 1;
}

TEST(StopRequest, CtrlCSetsTheFlagAndEachLoopStartsClear) {
    {
        const StopRequest stop;
        EXPECT_FALSE(stop.requested());
        std::raise(SIGINT);
        EXPECT_TRUE(stop.requested());
    }
    const StopRequest next;
    EXPECT_FALSE(next.requested()) << "a request of an earlier loop carries over";
}

TEST(StopRequest, TheProgramCanAskToo) {
    StopRequest stop;
    stop.request();
    EXPECT_TRUE(stop.requested());
    EXPECT_NE(StopRequest::flag(), 0);
}

TEST(StopRequest, TheEarlierHandlerIsBackAfterwards) {
    const auto previous = std::signal(SIGINT, earlierHandler);
    earlierHandlerCalls = 0;
    { const StopRequest stop; }
    std::raise(SIGINT);
    EXPECT_EQ(earlierHandlerCalls, 1);
    std::signal(SIGINT, previous);
}

// Sessions run at once, one for each device, start and end in any order.
TEST(StopRequest, SessionsRunAtOnceShareOneInstallation) {
    const auto previous = std::signal(SIGINT, earlierHandler);
    earlierHandlerCalls = 0;
    auto first = std::make_unique<StopRequest>();
    std::raise(SIGINT);
    auto second = std::make_unique<StopRequest>();
    EXPECT_TRUE(second->requested()) << "a session that started late forgot the Ctrl+C";

    first.reset();  // the first to start ends first
    second->request();
    std::raise(SIGINT);
    EXPECT_EQ(earlierHandlerCalls, 0) << "the earlier handler came back while a session still runs";
    EXPECT_TRUE(second->requested());

    second.reset();
    std::raise(SIGINT);
    EXPECT_EQ(earlierHandlerCalls, 1) << "the last session did not put the earlier handler back";
    std::signal(SIGINT, previous);
}

#ifdef _WIN32
constexpr bool kHoldsRequestsBack = false;  // the handler runs on a thread of its own
#else
constexpr bool kHoldsRequestsBack = true;
#endif

TEST(StopHold, ARequestDuringAnExchangeIsTakenWhenItEnds) {
    const StopRequest stop;
    {
        const StopHold held;
        std::raise(SIGINT);
        EXPECT_EQ(stop.requested(), !kHoldsRequestsBack);
    }
    EXPECT_TRUE(stop.requested());
}

#ifndef _WIN32
TEST(StopRequest, AVanishedReaderDoesNotEndTheProgram) {
    struct sigaction before {};
    sigaction(SIGPIPE, nullptr, &before);
    {
        const StopRequest stop;
        struct sigaction during {};
        sigaction(SIGPIPE, nullptr, &during);
        EXPECT_EQ(during.sa_handler, SIG_IGN);
        std::raise(SIGPIPE);  // would end the test program if it were not ignored
        EXPECT_FALSE(stop.requested());
    }
    struct sigaction after {};
    sigaction(SIGPIPE, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}
#endif

}  // namespace
}  // namespace axiora
