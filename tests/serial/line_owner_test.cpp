// The line's owner: jobs run one at a time on its thread, in the order asked; a job offered with
// postIfFree while another runs or waits is dropped (the monitor tick's busy rule); stopping lets the
// running job end and drops the waiting ones.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "serial/line_owner.h"

namespace axiora {
namespace {

// A job that holds the owner until the test lets it go.
struct Gate {
    std::promise<void> entered;
    std::promise<void> open;
    LineOwner::Job job() {
        return [this, go = open.get_future().share()] {
            entered.set_value();
            go.wait();
        };
    }
};

TEST(LineOwnerTest, JobsRunOneAtATimeInTheOrderAskedOnTheOwnersThread) {
    LineOwner owner;
    std::mutex mutex;
    std::vector<int> order;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::atomic<bool> elsewhere{false};
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(owner.post([&, i] {
            if (running.fetch_add(1) != 0) {
                overlapped = true;
            }
            if (!owner.onOwnerThread()) {
                elsewhere = true;
            }
            std::this_thread::yield();
            {
                const std::lock_guard lock(mutex);
                order.push_back(i);
            }
            running.fetch_sub(1);
        }));
    }
    owner.waitUntilFree();
    EXPECT_FALSE(owner.busy());
    EXPECT_FALSE(overlapped);
    EXPECT_FALSE(elsewhere);
    EXPECT_FALSE(owner.onOwnerThread());
    const std::lock_guard lock(mutex);
    ASSERT_EQ(order.size(), 50U);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    }
}

TEST(LineOwnerTest, AJobOfferedWhileAnotherRunsOrWaitsIsDropped) {
    LineOwner owner;
    Gate gate;
    ASSERT_TRUE(owner.post(gate.job()));
    gate.entered.get_future().wait();
    EXPECT_TRUE(owner.busy());

    std::atomic<int> ran{0};
    EXPECT_FALSE(owner.postIfFree([&] { ++ran; }));  // one runs
    ASSERT_TRUE(owner.post([&] { ran += 10; }));     // a command waits behind it
    EXPECT_FALSE(owner.postIfFree([&] { ++ran; }));  // one waits
    gate.open.set_value();
    owner.waitUntilFree();
    EXPECT_EQ(ran, 10);

    // Free again: the offer is taken.
    EXPECT_TRUE(owner.postIfFree([&] { ran += 100; }));
    owner.waitUntilFree();
    EXPECT_EQ(ran, 110);
}

TEST(LineOwnerTest, StoppingLetsTheRunningJobEndAndDropsTheWaitingOnes) {
    std::atomic<bool> firstEnded{false};
    std::atomic<bool> secondRan{false};
    Gate gate;
    std::thread stopper;
    {
        LineOwner owner;
        ASSERT_TRUE(owner.post([&, job = gate.job()] {
            job();
            firstEnded = true;
        }));
        ASSERT_TRUE(owner.post([&] { secondRan = true; }));
        gate.entered.get_future().wait();
        stopper = std::thread([&owner] { owner.stop(); });
        // stop() waits for the running job, which ends once let go.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(firstEnded);
        gate.open.set_value();
        stopper.join();
        EXPECT_TRUE(firstEnded);
        EXPECT_FALSE(owner.post([] {}));
        EXPECT_FALSE(owner.busy());
    }
    EXPECT_FALSE(secondRan);
}

}  // namespace
}  // namespace axiora
