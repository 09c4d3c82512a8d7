// The panel states monitoring hands the command panel and the status bar, whole and in order, for
// each moment of its life: the starts on X, Y and both, "Mon Off", a failed start, a halt, a halted
// monitoring's next good tick and its "Mon Off". A state holds only what changes, so a control set
// that should not be, or one left out, fails the comparison.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "monitor/reading_presenter.h"
#include "monitor_fixture.h"
#include "resources/strings.h"

namespace axiora {
namespace {

using States = std::vector<PanelState>;

// "Mon Off" on the button, "Connected", the axis check boxes locked, and the command axis radio
// buttons of the monitored axes.
PanelState startedPanel(MonitoredAxes axes) {
    PanelState shown;
    shown.caption(PanelControl::MonButton, TextId::MonOff);
    shown.connectionPane = TextId::StatusConnected;
    shown.enable(PanelControl::XCheck, false).enable(PanelControl::YCheck, false);
    switch (axes) {
        case MonitoredAxes::X:
            shown.enable(PanelControl::YCmd, false);
            shown.check(PanelControl::XCmd, true).check(PanelControl::YCmd, false);
            break;
        case MonitoredAxes::Y:
            shown.enable(PanelControl::XCmd, false);
            shown.check(PanelControl::XCmd, false).check(PanelControl::YCmd, true);
            break;
        case MonitoredAxes::Both:
            shown.enable(PanelControl::XCmd, true).enable(PanelControl::YCmd, true);
            break;
    }
    return shown;
}

// "Mon On", "Disconnected" and the module's axis controls back; after a halt the prompt pane loses
// the cause.
PanelState stoppedPanel(bool twoAxes, bool wasHalted) {
    PanelState shown;
    shown.caption(PanelControl::MonButton, TextId::PanelMonOn);
    shown.connectionPane = TextId::StatusDisconnected;
    if (wasHalted) {
        shown.promptPane = TextId::IdleStatus;
    }
    shown.enable(PanelControl::XCheck, true).enable(PanelControl::XCmd, true);
    shown.enable(PanelControl::YCmd, twoAxes);
    if (twoAxes) {
        shown.enable(PanelControl::YCheck, true);
    }
    return shown;
}

PanelState haltedPanel(TextId cause) {
    PanelState shown;
    shown.connectionPane = TextId::StatusHalted;
    shown.promptPane = cause;
    return shown;
}

PanelState runningAgainPanel() {
    PanelState shown;
    shown.connectionPane = TextId::StatusConnected;
    shown.promptPane = TextId::IdleStatus;
    return shown;
}

// A reading of the command axis at rest captions the jog buttons with their own captions.
const PanelState kJogsAtRest = jogCaptions(kNoJog);

// What the user and the line do.
enum class Step {
    OpenFails,         // the port will not open
    StartX,            // "X " checked, "Mon On"
    StartY,            // "Y " checked, "Mon On"
    StartBoth,         // both checked, "Mon On"
    MonButton,         // "Mon On" / "Mon Off"
    Tick,              // a tick of the monitor timer
    WriteFailureTick,  // a tick whose request cannot be written
    TimerStarted,      // the timer runs again (an error box of a command restarts it)
};

class MonitorPanelStateTest : public test::MonitorFixture {
  protected:
    void startOn(bool x, bool y) {
        select(x, y);
        answerEveryRequest();
        monitor.onMonitorButton();
    }
    void haltWithAWriteFailure() {
        line().setWriteFails(true);
        monitor.onTimer(kMonitorTimerId);
        line().setWriteFails(false);
    }
    void run(Step step) {
        switch (step) {
            case Step::OpenFails:
                line().setOpenFails(true);
                break;
            case Step::StartX:
                startOn(true, false);
                break;
            case Step::StartY:
                startOn(false, true);
                break;
            case Step::StartBoth:
                startOn(true, true);
                break;
            case Step::MonButton:
                monitor.onMonitorButton();
                break;
            case Step::Tick:
                monitor.onTimer(kMonitorTimerId);
                break;
            case Step::WriteFailureTick:
                haltWithAWriteFailure();
                break;
            case Step::TimerStarted:
                timer.start();
                break;
        }
    }
};

// One moment of monitoring: what happened before it, the moment itself, and the states it hands
// over.
struct Moment {
    const char* name;
    std::uint8_t moduleKind;
    std::vector<Step> before;
    std::vector<Step> moment;
    States expected;
};

void PrintTo(const Moment& moment, std::ostream* out) {
    *out << moment.name;
}

class MonitorMomentTest : public MonitorPanelStateTest, public testing::WithParamInterface<Moment> {};

TEST_P(MonitorMomentTest, HandsOverItsStatesWholeAndInOrder) {
    const Moment& m = GetParam();
    records.model.moduleKind = m.moduleKind;
    for (Step step : m.before) {
        run(step);
    }
    panel.clear();
    for (Step step : m.moment) {
        run(step);
    }
    EXPECT_EQ(panel.states, m.expected);
}

using S = Step;

INSTANTIATE_TEST_SUITE_P(
    Monitoring, MonitorMomentTest,
    testing::Values(
        Moment{"StartOnX", 1, {}, {S::StartX}, {startedPanel(MonitoredAxes::X), kJogsAtRest}},
        Moment{"StartOnY", 1, {}, {S::StartY}, {startedPanel(MonitoredAxes::Y), kJogsAtRest}},
        // X is read first and is the command axis; the Y reading captions nothing.
        Moment{"StartOnBoth", 1, {}, {S::StartBoth}, {startedPanel(MonitoredAxes::Both), kJogsAtRest}},
        Moment{"MonOff", 1, {S::StartBoth}, {S::MonButton}, {stoppedPanel(true, false)}},
        Moment{"MonOffOfAOneAxisModule", 0, {S::StartX}, {S::MonButton}, {stoppedPanel(false, false)}},
        // The port does not open: the start fails at its write and ends as "Mon Off" would.
        Moment{"FailedStart",
               1,
               {S::OpenFails},
               {S::StartX},
               {startedPanel(MonitoredAxes::X), stoppedPanel(true, false)}},
        Moment{"GoodTick", 1, {S::StartX}, {S::Tick}, {kJogsAtRest}},
        Moment{
            "Halted", 1, {S::StartBoth}, {S::WriteFailureTick}, {haltedPanel(TextId::HaltedByWriteFailure)}},
        // The reading comes first, then the panes say monitoring runs again.
        Moment{"HaltedThenAGoodTick",
               1,
               {S::StartX, S::WriteFailureTick, S::TimerStarted},
               {S::Tick},
               {kJogsAtRest, runningAgainPanel()}},
        Moment{"HaltedThenMonOff",
               1,
               {S::StartBoth, S::WriteFailureTick},
               {S::MonButton},
               {stoppedPanel(true, true)}}),
    [](const testing::TestParamInfo<Moment>& moment) { return std::string(moment.param.name); });

// The start's state reaches the window before the first exchange's box opens over it, and the ended
// start's state only after the box.
TEST_F(MonitorPanelStateTest, AFailedStartShowsItsStateBeforeTheBoxAndTheStopAfterIt) {
    line().setOpenFails(true);
    std::vector<std::size_t> statesAtTheBox;
    messages.onShow = [this, &statesAtTheBox](const std::string&) {
        statesAtTheBox.push_back(panel.states.size());
    };
    startOn(true, false);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{std::string(text(TextId::DataWriteFailure))});
    EXPECT_EQ(statesAtTheBox, std::vector<std::size_t>{1});
    EXPECT_EQ(panel.states.size(), 2U);
}

// A halt's box comes first; the panes then say why monitoring stopped.
TEST_F(MonitorPanelStateTest, AHaltShowsItsCauseAfterItsBox) {
    startOn(true, false);
    panel.clear();
    std::vector<std::size_t> statesAtTheBox;
    messages.onShow = [this, &statesAtTheBox](const std::string&) {
        statesAtTheBox.push_back(panel.states.size());
    };
    haltWithAWriteFailure();
    EXPECT_EQ(statesAtTheBox, std::vector<std::size_t>{0});
    EXPECT_EQ(panel.states, States{haltedPanel(TextId::HaltedByWriteFailure)});
}

}  // namespace
}  // namespace axiora
