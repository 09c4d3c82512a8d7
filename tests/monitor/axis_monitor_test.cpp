// "Mon On" / "Mon Off", the monitor timer's ticks and the failure table of a start and of a tick,
// on a scripted line under the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor_fixture.h"
#include "resources/strings.h"
#include "support/halted_checks.h"

namespace axiora {
namespace {

using test::Bytes;
using test::bytesOf;
using test::MonitorFixture;
using CallKind = test::ScriptedPort::CallKind;

// The recorder hands back std::string, so the resource texts are converted once here and compared
// directly in the tests.
const std::string kWriteFailure{text(TextId::DataWriteFailure)};
const std::string kReadFailure{text(TextId::DataReadFailure)};
const std::string kRunMode{text(TextId::RunModeNak)};
const std::string kStopMode{text(TextId::StopModeNak)};
const std::string kNakDetected{text(TextId::NakDetected)};

using Texts = std::vector<std::string>;

// Two different ends of monitoring are told apart by these helpers. expectStopped() describes
// monitoring that is over, after "Mon Off" or a failed start; expectHalted() describes a failure
// in a tick, after which monitoring still counts as active until "Mon Off" or a good tick.
class AxisMonitorTest : public MonitorFixture {
  protected:
    // Monitoring started and running on the given axes, every request answered.
    void startMonitoring(bool x, bool y) {
        select(x, y);
        // The answers must be in place before the button is pressed, because the start makes its
        // first exchange at once and does not wait for the timer.
        answerEveryRequest();
        monitor.onMonitorButton();
        // A failed ASSERT leaves this helper only, so the calling test still runs on.
        ASSERT_FALSE(records.monitor.idle);
        ASSERT_TRUE(messages.texts().empty());
    }

    // Without the handler a write still succeeds but nothing comes back, so the exchange ends in a
    // time-out and not in a write failure.
    void silenceLine() { line().onWrite = nullptr; }

    void expectHalted(TextId cause) { test::expectHalted(records, panel.total, timer, xView, yView, cause); }

    // Monitoring ended by a failure looks as "Mon Off" leaves it: nothing on the window still says
    // "monitoring", and no value of the last reading stays up as if it were current.

    void expectStopped() {
        // Two flags are checked because they differ after a halt: an ended run has idle set and
        // active cleared, while halted monitoring is still active.
        EXPECT_TRUE(records.monitor.idle);
        EXPECT_FALSE(records.monitor.active);
        EXPECT_EQ(panel.total.captionOf(PanelControl::MonButton), TextId::PanelMonOn);
        EXPECT_EQ(panel.total.connectionPane, TextId::StatusDisconnected);
        EXPECT_EQ(panel.total.enabledOf(PanelControl::XCheck), true);
        EXPECT_FALSE(timer.running);
        EXPECT_FALSE(link.IsOpen());
        // The five value fields are blanked with a single space, the error text with an empty
        // string, so the two cannot share one comparison.
        for (const test::ViewRecorder* view : {&xView, &yView}) {
            for (MonitorField field : {MonitorField::Position, MonitorField::StepNo, MonitorField::MCode,
                                       MonitorField::Speed, MonitorField::ErrorCode}) {
                EXPECT_EQ(view->field(field), " ");
            }
            EXPECT_EQ(view->field(MonitorField::ErrorMsg), "");
        }
        EXPECT_EQ(records.monitor.x.lamps.current, (std::array<bool, kLampCount>{}));
    }

    // Expects every lamp index once, in ascending order, and no other redraw in the view's record.
    // A view that has been drawn before needs clearCalls() first, or the earlier redraws are
    // counted too.
    void allLampsOffAndRedrawn(const test::ViewRecorder& view, const AxisState& axis) {
        EXPECT_EQ(axis.lamps.current, (std::array<bool, kLampCount>{}));
        std::vector<int> all;
        for (int i = 0; i < kLampCount; ++i) {
            all.push_back(i);
        }
        EXPECT_EQ(view.redrawn(), all);
    }
};

TEST_F(AxisMonitorTest, WithoutAnOnlineSelectionNothingStarts) {
    records.model.onlineSelected = false;
    // X is checked, so a missing axis cannot be what stops the start; the message has to come from
    // the missing online selection.
    select(true, false);
    monitor.onMonitorButton();
    EXPECT_EQ(messages.texts(), (Texts{std::string(text(TextId::OnlineSelectionRequired))}));
    EXPECT_EQ(line().count(CallKind::Open), 0);
    EXPECT_FALSE(records.monitor.active);
}

TEST_F(AxisMonitorTest, WithNoAxisCheckedNothingOpens) {
    monitor.onMonitorButton();
    EXPECT_EQ(messages.texts(),
              (Texts{"No Axis is selected. \nPlease select one or more axes to be monitored."}));
    // The refusal comes before the port is touched, so there is not even a short open and close.
    EXPECT_EQ(line().count(CallKind::Open), 0);
    EXPECT_FALSE(records.monitor.active);
    EXPECT_FALSE(timer.running);
}

TEST_F(AxisMonitorTest, CheckBoxesAndCommandRadiosSetTheirFlags) {
    monitor.onAxisCheckClicked(Axis::Y, true);
    EXPECT_TRUE(records.monitor.ySelected);
    EXPECT_FALSE(records.monitor.xSelected);
    monitor.onAxisCheckClicked(Axis::Y, false);
    EXPECT_FALSE(records.monitor.ySelected);
    monitor.onCommandAxisClicked(Axis::Y, true);
    EXPECT_EQ(records.monitor.commandAxis, Axis::Y);
    monitor.onCommandAxisClicked(Axis::X, false);  // an unchecked button changes nothing
    EXPECT_EQ(records.monitor.commandAxis, Axis::Y);
}

TEST_F(AxisMonitorTest, StartOnXRunsOneExchangeAndTheTimer) {
    // The command axis and the Y lamps are set to what the start must change. From their cleared
    // state the checks below would pass even if the start left them alone.
    records.monitor.commandAxis = Axis::Y;
    records.monitor.y.lamps.current.fill(true);
    xStatus[7] = 0;
    startMonitoring(true, false);

    EXPECT_EQ(line().count(CallKind::Open), 1);
    EXPECT_TRUE(records.monitor.active);
    EXPECT_EQ(records.monitor.monitoredAxes, MonitoredAxes::X);
    EXPECT_EQ(panel.total.captionOf(PanelControl::MonButton), TextId::MonOff);
    EXPECT_EQ(panel.total.connectionPane, TextId::StatusConnected);
    // Both check boxes are locked while monitoring runs. The Y command button goes off as well,
    // since Y is not monitored, and the command axis is moved from Y to X.
    EXPECT_EQ(panel.total.enabledOf(PanelControl::XCheck), false);
    EXPECT_EQ(panel.total.enabledOf(PanelControl::YCheck), false);
    EXPECT_EQ(panel.total.enabledOf(PanelControl::YCmd), false);
    EXPECT_EQ(panel.total.checkedOf(PanelControl::XCmd), true);
    EXPECT_EQ(panel.total.checkedOf(PanelControl::YCmd), false);
    EXPECT_EQ(records.monitor.commandAxis, Axis::X);
    EXPECT_EQ(records.monitor.polledAxis, Axis::X);
    EXPECT_EQ(xView.field(MonitorField::Title), "X Axis Monitor(ONLINE)");
    EXPECT_EQ(xView.field(MonitorField::ErrorMsg), "Normally operating.");
    allLampsOffAndRedrawn(yView, records.monitor.y);
    // The axis that is not monitored gets its lamps cleared but no field written, not even its
    // title.
    EXPECT_EQ(yView.fieldOrder(), std::vector<MonitorField>{});
    // The start makes this one exchange itself; no tick has been delivered yet.
    EXPECT_EQ(polledAxes(), (std::vector<Axis>{Axis::X}));
    EXPECT_TRUE(timer.running);
}

TEST_F(AxisMonitorTest, StartOnYMirrorsX) {
    useViaCpu();
    records.monitor.x.lamps.current.fill(true);
    startMonitoring(false, true);
    EXPECT_EQ(panel.total.enabledOf(PanelControl::XCmd), false);
    EXPECT_EQ(panel.total.checkedOf(PanelControl::YCmd), true);
    EXPECT_EQ(panel.total.checkedOf(PanelControl::XCmd), false);
    EXPECT_EQ(records.monitor.commandAxis, Axis::Y);
    EXPECT_EQ(yView.field(MonitorField::Title), "Y Axis Monitor(ONLINE)");
    // "<unset>" is what the recorder returns for a field that was never written, so the X view
    // kept its title untouched.
    EXPECT_EQ(xView.field(MonitorField::Title), "<unset>");
    allLampsOffAndRedrawn(xView, records.monitor.x);
    EXPECT_EQ(polledAxes(), (std::vector<Axis>{Axis::Y}));
}

TEST_F(AxisMonitorTest, StartOnBothReadsXThenYAndKeepsTheCommandAxis) {
    // With both axes monitored the command axis is left as the user set it, while a start on one
    // axis overwrites it. Y is used because X could also be the result of an overwrite.
    records.monitor.commandAxis = Axis::Y;
    startMonitoring(true, true);
    EXPECT_EQ(records.monitor.monitoredAxes, MonitoredAxes::Both);
    EXPECT_EQ(panel.total.enabledOf(PanelControl::XCmd), true);
    EXPECT_EQ(panel.total.enabledOf(PanelControl::YCmd), true);
    EXPECT_EQ(records.monitor.commandAxis, Axis::Y);
    EXPECT_EQ(xView.field(MonitorField::Title), "X Axis Monitor(ONLINE)");
    EXPECT_EQ(yView.field(MonitorField::Title), "Y Axis Monitor(ONLINE)");
    EXPECT_EQ(polledAxes(), (std::vector<Axis>{Axis::X, Axis::Y}));
    // Y was read last, so the first tick goes to X.
    EXPECT_EQ(records.monitor.polledAxis, Axis::Y);
}

TEST_F(AxisMonitorTest, TicksAlternateWhenBothAxesAreMonitored) {
    startMonitoring(true, true);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(monitor.onTimer(kMonitorTimerId));
    }
    // The first X and Y come from the start, the other four from the ticks: X, Y, X, Y. A tick
    // switches to the other axis first and then reads it.
    EXPECT_EQ(polledAxes(), (std::vector<Axis>{Axis::X, Axis::Y, Axis::X, Axis::Y, Axis::X, Axis::Y}));
    EXPECT_TRUE(timer.running);
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(AxisMonitorTest, TicksStayOnTheOneMonitoredAxis) {
    useViaCpu();
    startMonitoring(false, true);
    monitor.onTimer(kMonitorTimerId);
    monitor.onTimer(kMonitorTimerId);
    // One read by the start and one by each of the two ticks; with a single axis there is no
    // switching.
    EXPECT_EQ(polledAxes(), (std::vector<Axis>{Axis::Y, Axis::Y, Axis::Y}));
}

TEST_F(AxisMonitorTest, AfterACommandsExchangeTheNextTickReadsTheOtherAxis) {
    startMonitoring(true, true);
    records.monitor.polledAxis = Axis::X;  // a command on X ran its exchange
    // pollAxis() reads the axis in polledAxis as it stands, while onTimer() switches first. After
    // the start's X and Y this call reads X again, and the tick that follows goes on to Y.
    monitor.pollAxis();
    monitor.onTimer(kMonitorTimerId);
    EXPECT_EQ(polledAxes(), (std::vector<Axis>{Axis::X, Axis::Y, Axis::X, Axis::Y}));
}

TEST_F(AxisMonitorTest, OtherTimerIdsAreLeftAlone) {
    startMonitoring(true, false);
    // False tells the caller that the timer is not the monitor's. The single write is the start's
    // own, so the foreign tick caused no exchange.
    EXPECT_FALSE(monitor.onTimer(2));
    EXPECT_EQ(line().writes().size(), 1U);
}

TEST_F(AxisMonitorTest, StopClearsTheViewsAndClosesTheLink) {
    xStatus[0] = 0x0F;
    startMonitoring(true, true);
    // Drops the redraws made by the start, so that the lists checked below hold only what the stop
    // drew.
    xView.clearCalls();
    yView.clearCalls();
    // The same button starts and stops; with monitoring active this press is "Mon Off".
    monitor.onMonitorButton();

    EXPECT_EQ(panel.total.captionOf(PanelControl::MonButton), TextId::PanelMonOn);
    EXPECT_EQ(panel.total.connectionPane, TextId::StatusDisconnected);
    EXPECT_FALSE(records.monitor.active);
    EXPECT_TRUE(records.monitor.idle);
    allLampsOffAndRedrawn(xView, records.monitor.x);
    allLampsOffAndRedrawn(yView, records.monitor.y);
    for (const test::ViewRecorder* view : {&xView, &yView}) {
        for (MonitorField field : {MonitorField::Position, MonitorField::StepNo, MonitorField::MCode,
                                   MonitorField::Speed, MonitorField::ErrorCode}) {
            EXPECT_EQ(view->field(field), " ");
        }
        EXPECT_EQ(view->field(MonitorField::ErrorMsg), "");
    }
    EXPECT_EQ(xView.field(MonitorField::Title), "X Axis Monitor(OFFLINE)");
    EXPECT_EQ(yView.field(MonitorField::Title), "Y Axis Monitor(OFFLINE)");
    for (PanelControl c :
         {PanelControl::XCheck, PanelControl::YCheck, PanelControl::XCmd, PanelControl::YCmd}) {
        EXPECT_EQ(panel.total.enabledOf(c), true);
    }
    EXPECT_FALSE(timer.running);
    EXPECT_FALSE(link.IsOpen());
    EXPECT_FALSE(monitor.onTimer(2));
}

TEST_F(AxisMonitorTest, StopOfAOneAxisModuleLeavesTheYControlsOff) {
    // Module kind 0 has one axis. The stop gives back the X controls but must not enable those of
    // Y, which it does for a two-axis module.
    records.model.moduleKind = 0;
    startMonitoring(true, false);
    monitor.onMonitorButton();
    EXPECT_EQ(panel.total.enabledOf(PanelControl::XCheck), true);
    EXPECT_EQ(panel.total.enabledOf(PanelControl::XCmd), true);
    EXPECT_EQ(panel.total.enabledOf(PanelControl::YCmd), false);
    EXPECT_EQ(panel.total.enabledOf(PanelControl::YCheck), false);
    EXPECT_EQ(xView.field(MonitorField::Title), "X Axis Monitor(OFFLINE)");
    // The stop writes no title to the Y view either, as this module has no Y axis.
    EXPECT_EQ(yView.field(MonitorField::Title), "<unset>");
}

// ---- The failure table in a start ----

TEST_F(AxisMonitorTest, StartWithAPortThatDoesNotOpenFailsAtTheWrite) {
    // A port that cannot open is not reported as such: the failure surfaces at the first write and
    // shows the write message.
    line().setOpenFails(true);
    select(true, false);
    monitor.onMonitorButton();
    EXPECT_EQ(messages.texts(), (Texts{kWriteFailure}));
    // The start ended, and the window says so.
    expectStopped();
    // Only time-outs count towards the limit; a write failure leaves the counter alone.
    EXPECT_EQ(records.monitor.timeoutCount, 0);
}

TEST_F(AxisMonitorTest, TheNextPressAfterAFailedStartStartsAgain) {
    line().setOpenFails(true);
    select(true, false);
    monitor.onMonitorButton();
    line().setOpenFails(false);
    messages.clear();
    answerEveryRequest();
    // The failed start cleared the active flag, so this press starts again and is not taken as
    // "Mon Off". The one write below belongs to this second start, as the first never got its
    // request out.
    monitor.onMonitorButton();
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_FALSE(records.monitor.idle);
    EXPECT_TRUE(timer.running);
    EXPECT_EQ(line().writes().size(), 1U);
}

TEST_F(AxisMonitorTest, ATimeOutInAStartClosesTheLinkAndGoesOn) {
    select(true, false);
    monitor.onMonitorButton();  // nothing answers
    EXPECT_TRUE(messages.texts().empty());
    // Below the limit a time-out is counted without a message. The link is closed, yet the timer
    // runs and monitoring is not idle, so the failure only becomes visible at the next tick.
    EXPECT_EQ(records.monitor.timeoutCount, 1);
    EXPECT_FALSE(link.IsOpen());
    EXPECT_TRUE(timer.running);
    EXPECT_FALSE(records.monitor.idle);

    // The closed link makes the next tick fail at its write: monitoring halts.
    EXPECT_TRUE(monitor.onTimer(kMonitorTimerId));
    EXPECT_EQ(messages.texts(), (Texts{kWriteFailure}));
    expectHalted(TextId::HaltedByWriteFailure);
    // Still the one write of the start: a tick does not reopen a closed link, so its request never
    // left.
    EXPECT_EQ(line().writes().size(), 1U);
}

TEST_F(AxisMonitorTest, ATimeOutOfXInABothAxesStartFailsTheYExchangeAtItsWrite) {
    select(true, true);
    monitor.onMonitorButton();
    EXPECT_EQ(messages.texts(), (Texts{kWriteFailure}));
    // Only X timed out. Its time-out closed the link, so the Y exchange failed at the write, which
    // is not counted, and polledAxes() shows X alone.
    EXPECT_EQ(records.monitor.timeoutCount, 1);
    EXPECT_TRUE(records.monitor.idle);
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(polledAxes(), (std::vector<Axis>{Axis::X}));
    expectStopped();
    EXPECT_EQ(yView.field(MonitorField::Title), "Y Axis Monitor(OFFLINE)");
}

TEST_F(AxisMonitorTest, TheEleventhTimeOutInAStartEndsItWithTheReadingFailure) {
    // Ten time-outs are tolerated and the eleventh ends the run: the counter goes from 10 to 11
    // and the reading failure is shown.
    records.monitor.timeoutCount = 10;
    select(true, false);
    monitor.onMonitorButton();
    EXPECT_EQ(messages.texts(), (Texts{kReadFailure}));
    EXPECT_EQ(records.monitor.timeoutCount, 11);
    expectStopped();
}

TEST_F(AxisMonitorTest, TheTimeOutCounterCountsOverTheWholeRun) {
    select(true, false);
    // Neither the start nor the stop resets the counter. Ten rounds with one time-out each bring
    // it to 10 without a message, and the next start reaches 11 and fails.
    for (int run = 1; run <= 10; ++run) {
        monitor.onMonitorButton();  // start: times out, goes on
        ASSERT_FALSE(records.monitor.idle) << "run " << run;
        monitor.onMonitorButton();  // stop
        ASSERT_TRUE(records.monitor.idle);
    }
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_EQ(records.monitor.timeoutCount, 10);
    monitor.onMonitorButton();
    EXPECT_EQ(messages.texts(), (Texts{kReadFailure}));
    EXPECT_TRUE(records.monitor.idle);
}

TEST_F(AxisMonitorTest, ANakInAStartShowsTheModeMessageByTheBusyFlags) {
    struct Case {
        // Chooses the message: 0 gives the stop-mode text, 1 the run-mode text. The flag is that
        // of Y although only X is started, so the choice does not depend on the started axis
        // alone.
        AccessPath path;
        std::uint8_t yBusy;
        Texts shown;
    };
    const Case cases[] = {
        {AccessPath::ViaCpu, 0, {kStopMode}},
        {AccessPath::ViaCpu, 1, {kRunMode}},
        // The direct path's check shows the NAK's code first.
        {AccessPath::Direct, 0, {"Received NAK from PLC.\n\tError Code : 31", kStopMode}},
    };
    for (const Case& c : cases) {
        records.model.accessPath = c.path;
        records.monitor.y.busy = c.yBusy;
        // The cases share one fixture, so what the previous failure left behind is put back. The
        // timer is marked as running so that its stop by the failed start can be seen.
        records.monitor.idle = true;
        messages.clear();
        timer.running = true;
        select(true, false);
        // Through the CPU the NAK ends with 0x04, on the direct path it does not. The literals are
        // split because "\x151" would be read as a single escape. The error byte '1' is 0x31,
        // which is why the direct path's message shows code 31.
        Bytes nak = bytesOf(c.path == AccessPath::ViaCpu ? "\x15"
                                                           "1\x04"
                                                         : "\x15"
                                                           "1");
        if (c.path == AccessPath::Direct) {
            // A direct status reply has a fixed length, so the NAK is filled up with '0' to arrive
            // as a whole reply.
            nak.resize(kDirectStatusReplyLength, '0');
        }
        line().answer(nak);
        monitor.onMonitorButton();
        EXPECT_EQ(messages.texts(), c.shown);
        EXPECT_TRUE(records.monitor.idle);
        EXPECT_FALSE(timer.running);
    }
}

// ---- The failure table in a tick ----

// Each failure that ends monitoring in a tick, on both paths: its message, then the window shows
// monitoring stopped, and one press of "Mon On" starts it again.
TEST_F(AxisMonitorTest, AFailureInATickHaltsMonitoringUntilMonOff) {
    enum class Failure { Write, EleventhTimeOut, Nak };
    struct Case {
        const char* name;
        Failure failure;
        AccessPath path;
        Texts shown;
        TextId cause;
    };
    // Each of the three failures is tried on both access paths. The path matters only for the NAK,
    // where the direct one shows the error code before the common message.
    const Case cases[] = {
        {"write failure, direct",
         Failure::Write,
         AccessPath::Direct,
         {kWriteFailure},
         TextId::HaltedByWriteFailure},
        {"write failure, via CPU",
         Failure::Write,
         AccessPath::ViaCpu,
         {kWriteFailure},
         TextId::HaltedByWriteFailure},
        {"eleventh time-out, direct",
         Failure::EleventhTimeOut,
         AccessPath::Direct,
         {kReadFailure},
         TextId::HaltedByTimeouts},
        {"eleventh time-out, via CPU",
         Failure::EleventhTimeOut,
         AccessPath::ViaCpu,
         {kReadFailure},
         TextId::HaltedByTimeouts},
        {"NAK, direct",
         Failure::Nak,
         AccessPath::Direct,
         {"Received NAK from PLC.\n\tError Code : 31", kNakDetected},
         TextId::HaltedByNak},
        {"NAK, via CPU", Failure::Nak, AccessPath::ViaCpu, {kNakDetected}, TextId::HaltedByNak},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records.model.accessPath = c.path;
        // The case before may have left the counter at 11, the write failure set or a NAK handler
        // in place; without this reset the start itself would fail.
        records.monitor.timeoutCount = 0;
        line().setWriteFails(false);
        line().onWrite = nullptr;
        startMonitoring(true, true);
        // Makes sure a reading is on screen before the failure, so that the later check for blank
        // fields proves something was removed.
        EXPECT_NE(xView.field(MonitorField::ErrorMsg), "");
        switch (c.failure) {
            case Failure::Write:
                line().setWriteFails(true);
                break;
            case Failure::EleventhTimeOut:
                // One below the limit's end: the single tick below brings it to 11.
                records.monitor.timeoutCount = 10;
                silenceLine();
                break;
            case Failure::Nak:
                // Installed after the start, so the start's exchanges were answered normally and
                // only the tick meets the NAK.
                line().onWrite = [this](const Bytes&) {
                    Bytes nak = bytesOf(records.model.viaCpu() ? "\x15"
                                                                 "1\x04"
                                                               : "\x15"
                                                                 "1");
                    nak.resize(records.model.viaCpu() ? nak.size() : kDirectStatusReplyLength, '0');
                    line().after(0, nak);
                };
                break;
        }
        monitor.onTimer(kMonitorTimerId);
        EXPECT_EQ(messages.texts(), c.shown);
        // Halted, not ended: still "monitoring", the titles still online, the window saying so.
        expectHalted(c.cause);
        EXPECT_TRUE(monitor.halted());
        EXPECT_EQ(xView.field(MonitorField::Title), "X Axis Monitor(ONLINE)");
        EXPECT_EQ(yView.field(MonitorField::Title), "Y Axis Monitor(ONLINE)");

        // "Mon Off" ends it as always, and clears the cause; "Mon On" then starts afresh.
        messages.clear();
        // Halted monitoring still counts as active, so this press stops it and does not start a
        // new run.
        monitor.onMonitorButton();
        EXPECT_TRUE(messages.texts().empty());
        expectStopped();
        EXPECT_FALSE(monitor.halted());
        EXPECT_EQ(panel.total.promptPane, TextId::IdleStatus);
        line().setWriteFails(false);
        line().onWrite = nullptr;
        startMonitoring(true, true);
        EXPECT_EQ(panel.total.captionOf(PanelControl::MonButton), TextId::MonOff);
        EXPECT_EQ(panel.total.connectionPane, TextId::StatusConnected);
        EXPECT_TRUE(link.IsOpen());
        EXPECT_TRUE(timer.running);
        // Leaves the monitor stopped for the next case, whose startMonitoring() presses the same
        // button and would otherwise end this run.
        monitor.onMonitorButton();
        messages.clear();
    }
}

// Halted monitoring whose timer runs again (a command's error box restarts it): the first tick that
// succeeds shows it running again, with fresh values under "Connected".
TEST_F(AxisMonitorTest, AHaltedMonitoringRunsAgainAtTheNextGoodTick) {
    startMonitoring(true, false);
    line().setWriteFails(true);
    monitor.onTimer(kMonitorTimerId);
    expectHalted(TextId::HaltedByWriteFailure);

    line().setWriteFails(false);
    // The halt stopped the timer, so it is started by hand in place of the command's error box.
    timer.start();
    monitor.onTimer(kMonitorTimerId);
    // One good tick clears the halt and restores the panes; no press of the button is needed.
    EXPECT_FALSE(monitor.halted());
    EXPECT_EQ(panel.total.connectionPane, TextId::StatusConnected);
    EXPECT_EQ(panel.total.promptPane, TextId::IdleStatus);
    EXPECT_NE(xView.field(MonitorField::ErrorMsg), "");
    EXPECT_TRUE(timer.running);
}

TEST_F(AxisMonitorTest, ATimeOutInATickClosesTheLinkAndRestartsTheTimer) {
    startMonitoring(true, false);
    silenceLine();
    // Taken after the start, so that only the restarts made by the tick are counted: exactly one,
    // although the exchange failed.
    const int starts = timer.starts;
    monitor.onTimer(kMonitorTimerId);
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_EQ(records.monitor.timeoutCount, 1);
    EXPECT_FALSE(link.IsOpen());
    EXPECT_TRUE(timer.running);
    EXPECT_EQ(timer.starts, starts + 1);
}

TEST_F(AxisMonitorTest, ATickDuringTheReadersTimeOutMessageStartsNoExchange) {
    useViaCpu();
    startMonitoring(true, false);
    silenceLine();
    // Replies that keep completing without a byte until the reader's 3000 ms have passed.
    const std::uint64_t now = clock.nowMs();
    // Each entry ends a wait without delivering a byte. The first three keep the reader waiting,
    // and the one at 3100 ms finds the 3000 ms used up, so the reader's own time-out message
    // appears.
    for (std::uint64_t at : {900, 1800, 2700, 3100}) {
        line().emptyAt(now + at);
    }
    int ticksDuringBox = 0;
    // Stands for the timer firing while the message box is open. The nested tick is taken as
    // handled and returns true, but it must not write, because the outer exchange still has the
    // line.
    messages.onShow = [&](const std::string&) {
        ++ticksDuringBox;
        EXPECT_TRUE(monitor.exchangeRunning());
        EXPECT_TRUE(monitor.onTimer(kMonitorTimerId));
    };
    monitor.onTimer(kMonitorTimerId);
    // Exactly one box: the nested tick raises no message of its own, which would call this handler
    // again.
    EXPECT_EQ(ticksDuringBox, 1);
    EXPECT_EQ(messages.texts(), (Texts{"A time-out error occurred"}));
    EXPECT_EQ(line().writes().size(), 2U);  // the start's and this tick's; none from the nested tick
    // The time-out is counted once, by the outer tick.
    EXPECT_EQ(records.monitor.timeoutCount, 1);
    // The mark has to be cleared after a failed exchange as well, or every later tick would be
    // passed over like the nested one.
    EXPECT_FALSE(monitor.exchangeRunning());
}

}  // namespace
}  // namespace axiora
