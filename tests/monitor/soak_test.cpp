// Monitoring of both axes for 10 000 ticks on the virtual clock, against the simulated module, with
// the axes jogging now and then and a fault of the line or the module sprinkled in every few dozen
// exchanges. Whenever monitoring halts or a start fails, the user presses the button again (twice
// when halted: Mon Off, then Mon On), as the messages tell them to, after reading the message for a
// few seconds. The program must keep going, show only its failure messages, follow the axes again
// after every restart, and hold no more heap memory at the end than after its warm-up.
//
// The heap is watched by this program's own operator new and delete, which count the bytes that are
// allocated and not yet freed.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <set>
#include <string>

#include "interfaces/monitor_timer.h"
#include "monitor/axis_monitor.h"
#include "records/shared_records.h"
#include "resources/strings.h"
#include "sim/simulated_port.h"
#include "support/live_heap_counter.h"
#include "support/message_recorder.h"
#include "support/monitor_wiring.h"
#include "support/ui_recorders.h"
#include "support/virtual_clock.h"

namespace axiora {
namespace {

constexpr int kTicks = 10000;
constexpr int kWarmUpTicks = 1000;
constexpr std::uint32_t kUserPauseMs = 5000;

struct SoakRig : test::MonitorWiring<sim::SimulatedPortFactory> {
    explicit SoakRig(AccessPath path) : MonitorWiring(config()) {
        records.model.accessPath = path;
        records.model.slot = 2;
        records.model.moduleKind = 1;
        records.model.onlineSelected = true;
        monitor.onAxisCheckClicked(Axis::X, true);
        monitor.onAxisCheckClicked(Axis::Y, true);
    }

    static sim::SimConfig config() {
        sim::SimConfig c;
        c.moduleSlots = {2};
        c.sampleData = true;
        return c;
    }

    sim::AxisModel& axis(Axis axis) { return *ports.simulator().plc().moduleInSlot(2)->axis(axis); }

    // The test's own records are cleared as it goes; only the program's memory may remain.
    void forgetCalls() {
        xView.clearCalls();
        yView.clearCalls();
        panel.clear();
        messages.clear();
    }
};

// The faults sprinkled in, in turn: some the readers get past, some that end the exchange.
constexpr std::array<sim::Fault, 8> kSprinkled{{
    {sim::FaultKind::Stray, 5},
    {sim::FaultKind::Garbage, 0},
    {sim::FaultKind::Slow, 20},
    {sim::FaultKind::NoReply, 0},
    {sim::FaultKind::Nak, '4'},
    {sim::FaultKind::Cut, 0},
    {sim::FaultKind::NoEot, 0},
    {sim::FaultKind::Slow, 1100},
}};

class SoakTest : public ::testing::TestWithParam<AccessPath> {};

TEST_P(SoakTest, TenThousandTicksWithFaultsSprinkledInKeepMemorySteady) {
    SoakRig rig(GetParam());
    const std::set<std::string> failureTexts{
        std::string(text(TextId::TimeoutError)),     std::string(text(TextId::DataWriteFailure)),
        std::string(text(TextId::DataReadFailure)),  std::string(text(TextId::StopModeNak)),
        std::string(text(TextId::RunModeNak)),       std::string(text(TextId::NakDetected)),
        "Received NAK from PLC.\n\tError Code : 34",
    };

    rig.monitor.onMonitorButton();
    ASSERT_FALSE(rig.records.monitor.idle);

    std::uint32_t seed = 12345;
    const auto next = [&seed]() {
        seed = seed * 1103515245U + 12345U;
        return (seed >> 16) & 0x7FFFU;
    };
    std::size_t faultIndex = 0;
    std::int64_t warmUpBytes = 0;
    std::int64_t peakBytes = 0;
    int restarts = 0;
    int faults = 0;
    int failureMessages = 0;
    int sound = 0;

    for (int tick = 1; tick <= kTicks; ++tick) {
        // Now and then a fault on the next exchange.
        if (next() % 37 == 0) {
            sim::FaultRule rule;
            rule.requestNumber = rig.ports.simulator().requestCount() + 1;
            rule.times = 1;
            rule.fault = kSprinkled[faultIndex++ % kSprinkled.size()];
            rig.ports.simulator().faults().add(rule);
            ++faults;
        }
        // The axes jog and stop.
        if (tick % 250 == 0) {
            rig.axis(tick % 500 == 0 ? Axis::Y : Axis::X).startJog(tick % 3 == 0, tick % 2 == 0);
        } else if (tick % 250 == 120) {
            rig.axis(Axis::X).stopJog();
            rig.axis(Axis::Y).stopJog();
        }

        rig.clock.advance(kMonitorPeriodMs);
        const bool stopped = rig.records.monitor.idle == true || !rig.timer.running;
        if (stopped) {
            rig.clock.advance(kUserPauseMs);  // the user reads the message first
        }
        if (stopped) {
            // A failed tick halts monitoring (still on, the timer stopped): "Mon Off" ends it, "Mon On"
            // starts it again. A failed start has already ended it.
            if (!rig.records.monitor.idle) {
                ASSERT_TRUE(rig.monitor.halted()) << "a failure leaves monitoring halted, tick " << tick;
                rig.monitor.onMonitorButton();  // Mon Off
                ASSERT_TRUE(rig.records.monitor.idle);
            }
            rig.monitor.onMonitorButton();  // Mon On again
            ++restarts;
        } else {
            ASSERT_TRUE(rig.monitor.onTimer(kMonitorTimerId));
        }
        for (const std::string& shown : rig.messages.texts()) {
            ASSERT_EQ(failureTexts.count(shown), 1U) << "tick " << tick << ": " << shown;
            ++failureMessages;
        }
        sound += rig.messages.texts().empty() ? 1 : 0;
        rig.forgetCalls();

        if (tick == kWarmUpTicks) {
            warmUpBytes = test::liveHeapBytes();
        }
        if (tick > kWarmUpTicks) {
            peakBytes = std::max(peakBytes, test::liveHeapBytes());
        }
    }
    const std::int64_t endBytes = test::liveHeapBytes();

    // Quiet again: one more start follows both axes with nothing shown.
    rig.ports.simulator().faults().clear();
    rig.clock.advance(60000);
    if (rig.records.monitor.idle == false) {
        rig.monitor.onMonitorButton();
    }
    rig.monitor.onMonitorButton();
    rig.clock.advance(kMonitorPeriodMs);
    rig.monitor.onTimer(kMonitorTimerId);
    EXPECT_TRUE(rig.messages.texts().empty()) << ::testing::PrintToString(rig.messages.texts());
    EXPECT_FALSE(rig.records.monitor.idle);
    EXPECT_EQ(rig.xView.field(MonitorField::ErrorMsg), "Normally operating.");
    EXPECT_EQ(rig.yView.field(MonitorField::ErrorMsg), "Normally operating.");

    EXPECT_GT(faults, 200);
    EXPECT_GT(restarts, 20);
    EXPECT_GT(sound, kTicks * 9 / 10);
    // The program's memory after 9 000 more ticks is what it was after the warm-up: whatever a tick,
    // a failure or a restart takes, it gives back. (A few bytes of slack for what the test's own
    // containers keep.)
    EXPECT_LE(endBytes, warmUpBytes + 1024) << "warm-up " << warmUpBytes << ", end " << endBytes;
    EXPECT_LE(peakBytes, warmUpBytes + 64 * 1024) << "warm-up " << warmUpBytes << ", peak " << peakBytes;
    RecordProperty("ticks", kTicks);
    RecordProperty("faults", faults);
    RecordProperty("restarts", restarts);
    RecordProperty("failure_messages", failureMessages);
    RecordProperty("heap_after_warm_up", static_cast<int>(warmUpBytes));
    RecordProperty("heap_peak", static_cast<int>(peakBytes));
    RecordProperty("heap_at_end", static_cast<int>(endBytes));
    std::printf(
        "soak %s: %d ticks, %d faults, %d restarts, %d failure messages; live heap after warm-up %lld B, "
        "peak %lld B, at the end %lld B; %llu virtual s\n",
        GetParam() == AccessPath::ViaCpu ? "via-CPU" : "direct", kTicks, faults, restarts, failureMessages,
        static_cast<long long>(warmUpBytes), static_cast<long long>(peakBytes),
        static_cast<long long>(endBytes), static_cast<unsigned long long>(rig.clock.nowMs() / 1000));
}

INSTANTIATE_TEST_SUITE_P(BothPaths, SoakTest, ::testing::Values(AccessPath::Direct, AccessPath::ViaCpu),
                         [](const ::testing::TestParamInfo<AccessPath>& p) {
                             return std::string(p.param == AccessPath::ViaCpu ? "ViaCpu" : "Direct");
                         });

}  // namespace
}  // namespace axiora
