// Monitoring against the simulated PLC on both paths: an online selection, "Mon On" with both axes,
// ticks that follow a moving axis, and the failure rows the simulator's faults cause.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "monitor/axis_monitor.h"
#include "monitor/lamps.h"
#include "records/shared_records.h"
#include "resources/strings.h"
#include "sim/simulated_port.h"
#include "support/sim_monitor_rig.h"

namespace axiora {
namespace {

using Texts = std::vector<std::string>;

// Monitoring is driven by hand here: tick() stands in for the timer's message, and lamp() reads
// the flags in the shared records, not what a view has drawn.
struct MonitoringRig : test::SimMonitorRig {
    explicit MonitoringRig(const sim::SimConfig& config) : SimMonitorRig(config) {}

    // The clock moves before the handler runs, so the handler sees the period as elapsed. The call
    // goes straight to onTimer whether or not the rig's timer is running, so a test that cares
    // must check timer.running itself.
    void tick(std::uint32_t ms = kMonitorPeriodMs) {
        clock.advance(ms);
        monitor.onTimer(kMonitorTimerId);
    }

    int lamp(Axis axis, LampIndex index) {
        return records.monitor.axis(axis).lamps.current[static_cast<std::size_t>(index)];
    }
};

class MonitoringSimTest : public testing::TestWithParam<AccessPath> {};

TEST_P(MonitoringSimTest, BothAxesAreFollowedLive) {
    sim::SimConfig config;
    config.moduleSlots = {3};
    MonitoringRig rig(config);
    rig.selectOnline(GetParam());
    ASSERT_TRUE(rig.records.model.onlineSelected);

    rig.monitor.onAxisCheckClicked(Axis::X, true);
    rig.monitor.onAxisCheckClicked(Axis::Y, true);
    // X becomes the command axis. The jog buttons follow the command axis alone, so the caption
    // checks below depend on this click.
    rig.monitor.onCommandAxisClicked(Axis::X, true);
    rig.monitor.onMonitorButton();
    ASSERT_TRUE(rig.messages.texts().empty());
    ASSERT_FALSE(rig.records.monitor.idle);
    // No tick has run yet: the start itself polls the axis, so the pane is filled when the button
    // handler returns.
    EXPECT_EQ(rig.xView.field(MonitorField::Position), "0");
    EXPECT_EQ(rig.xView.field(MonitorField::ErrorMsg), "Normally operating.");
    EXPECT_EQ(rig.lamp(Axis::X, LampIndex::Cw), 1);

    // A high-speed jog backward on X: the X pane follows it, the Y pane stays at rest.
    rig.axis(Axis::X).startJog(true, true);
    // A tick polls one axis and the two take turns, so three ticks give X two exchanges and Y one.
    rig.tick();  // X
    rig.tick();  // Y
    rig.tick();  // X
    // State 0 is the high-speed backward jog, whose button now offers the stop.
    EXPECT_EQ(rig.records.monitor.x.jogState, 0);
    EXPECT_EQ(rig.panel.total.captionOf(PanelControl::JogHighBackward), TextId::JogStop);
    EXPECT_EQ(rig.lamp(Axis::X, LampIndex::JogHigh), 1);
    EXPECT_EQ(rig.lamp(Axis::X, LampIndex::Ccw), 1);
    EXPECT_EQ(rig.lamp(Axis::X, LampIndex::Busy), 1);
    EXPECT_TRUE(rig.records.monitor.x.busy);
    const long position = std::stol(rig.xView.field(MonitorField::Position));
    EXPECT_LT(position, 0);
    EXPECT_EQ(rig.yView.field(MonitorField::Position), "0");
    EXPECT_FALSE(rig.records.monitor.y.busy);

    rig.axis(Axis::X).stopJog();
    // Twenty more ticks poll X another ten times, enough for the end of the jog to reach the
    // records and the caption.
    for (int i = 0; i < 20; ++i) {
        rig.tick();
    }
    EXPECT_EQ(rig.records.monitor.x.jogState, kNoJog);
    EXPECT_EQ(rig.panel.total.captionOf(PanelControl::JogHighBackward), TextId::PanelJogHighBack);
    EXPECT_TRUE(rig.messages.texts().empty());

    // The same button ends monitoring on its second press, which also closes the link.
    rig.monitor.onMonitorButton();
    EXPECT_TRUE(rig.records.monitor.idle);
    EXPECT_FALSE(rig.link.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(BothPaths, MonitoringSimTest,
                         testing::Values(AccessPath::Direct, AccessPath::ViaCpu),
                         [](const testing::TestParamInfo<AccessPath>& p) {
                             // Names the two cases after their path; gtest would otherwise number
                             // them 0 and 1.
                             return std::string(p.param == AccessPath::ViaCpu ? "ViaCpu" : "Direct");
                         });

TEST(MonitoringSimFailureTest, ATimeOutInATickThenTheWriteFailureOfTheNext) {
    MonitoringRig rig(sim::SimConfig{});
    rig.selectOnline(AccessPath::Direct);
    rig.monitor.onAxisCheckClicked(Axis::X, true);
    rig.monitor.onMonitorButton();
    ASSERT_FALSE(rig.records.monitor.idle);
    // Added after the start, so that the fault meets the exchange of the next tick and not the one
    // made by the button.
    rig.ports.simulator().faults().add(
        sim::FaultRule{{}, sim::RequestKind::Status, 1, {sim::FaultKind::NoReply, 0}});
    rig.tick();
    EXPECT_TRUE(rig.messages.texts().empty());
    // One silent exchange is counted without a message and the timer goes on; the tick after it
    // reports the write failure and stops the timer.
    EXPECT_EQ(rig.records.monitor.timeoutCount, 1);
    EXPECT_TRUE(rig.timer.running);
    rig.tick();
    EXPECT_EQ(rig.messages.texts(), (Texts{std::string(text(TextId::DataWriteFailure))}));
    EXPECT_FALSE(rig.timer.running);
    // Halted: still on until "Mon Off".
    EXPECT_FALSE(rig.records.monitor.idle);
    EXPECT_TRUE(rig.records.monitor.active);
    EXPECT_TRUE(rig.monitor.halted());
    // Since the halt left idle false, this press ends monitoring instead of starting it anew.
    rig.monitor.onMonitorButton();
    EXPECT_TRUE(rig.records.monitor.idle);
    EXPECT_FALSE(rig.records.monitor.active);
}

TEST(MonitoringSimFailureTest, ANakInTheStartOfADirectMonitorShowsCodeThenMode) {
    sim::SimConfig config;
    MonitoringRig rig(config);
    rig.selectOnline(AccessPath::Direct);
    // Added before the button is pressed, so the start's own exchange is refused and monitoring
    // never leaves idle.
    rig.ports.simulator().faults().add(
        sim::FaultRule{{}, sim::RequestKind::Status, 1, {sim::FaultKind::Nak, '4'}});
    rig.monitor.onAxisCheckClicked(Axis::X, true);
    rig.monitor.onMonitorButton();
    // The code is the NAK's character in hex: '4' is 0x34, shown as 34. The exchange reports it
    // first, then the start adds its own message.
    EXPECT_EQ(rig.messages.texts(),
              (Texts{"Received NAK from PLC.\n\tError Code : 34", std::string(text(TextId::StopModeNak))}));
    EXPECT_TRUE(rig.records.monitor.idle);
}

TEST(MonitoringSimFailureTest, ANakInAViaCpuTickShowsTheNakMessage) {
    MonitoringRig rig(sim::SimConfig{});
    rig.selectOnline(AccessPath::ViaCpu);
    rig.monitor.onAxisCheckClicked(Axis::X, true);
    rig.monitor.onMonitorButton();
    ASSERT_FALSE(rig.records.monitor.idle);
    rig.ports.simulator().faults().add(
        sim::FaultRule{{}, sim::RequestKind::Status, 1, {sim::FaultKind::Nak, '4'}});
    rig.tick();
    // A via-CPU exchange reports no NAK itself, so the tick's message stands alone and carries no
    // code.
    EXPECT_EQ(rig.messages.texts(), (Texts{std::string(text(TextId::NakDetected))}));
    EXPECT_FALSE(rig.timer.running);
}

}  // namespace
}  // namespace axiora
