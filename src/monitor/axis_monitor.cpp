/*
 * Polls the status of one or two axes over the serial link and carries each reply into the shared
 * records, the monitor views and the panel. onMonitorButton starts or stops a run: a start polls
 * each monitored axis once before the timer starts, and each tick then polls one axis. pollAxis
 * reports how its exchange ended, and handleResult turns that into going on, halting (a tick) or
 * stopping completely (a start). monitor.idle separates stopped from running, halted_ marks a run
 * that failed, and exchangeRunning_ keeps clicks and ticks from nesting a second exchange.
 */
#include "monitor/axis_monitor.h"

#include <span>
#include <string>

#include "monitor/reading_presenter.h"
#include "resources/strings.h"
#include "serial/reply_checks.h"
#include "serial/reply_presenter.h"
#include "serial/request_frames.h"

namespace axiora {
namespace {

// More time-outs than this in the program's run make every later one a "Data reading failure".
constexpr std::int32_t kTimeoutLimit = 10;

std::string caption(TextId id) {
    return std::string(text(id));
}

// Marks an exchange as running for as long as it lasts.
class ExchangeMark {
  public:
    explicit ExchangeMark(bool& running) : running_(running) { running_ = true; }
    // Clears the flag on every way out of pollAxis, the early returns included. If it stayed set,
    // the button and all later ticks would be ignored.
    ~ExchangeMark() { running_ = false; }
    ExchangeMark(const ExchangeMark&) = delete;
    ExchangeMark& operator=(const ExchangeMark&) = delete;

  private:
    bool& running_;
};

}  // namespace

AxisMonitor::AxisMonitor(MonitorEnvironment environment) : env_(environment) {}

// A failure returns before takeReading, so the records and views still hold the previous reading;
// clearing them is left to handleResult.
ExchangeResult AxisMonitor::pollAxis() {
    ExchangeMark mark(exchangeRunning_);
    const Axis axis = env_.records.monitor.polledAxis;
    const ModelSelection& model = env_.records.model;
    const AccessPath path = model.accessPath;

    const Frame request =
        path == AccessPath::ViaCpu ? cpuStatusRequest(model.slot, axis) : directStatusRequest(axis);
    std::array<std::uint8_t, kReplyBufferSize> buffer{};
    std::size_t count = 0;
    if (!env_.link.Write(request)) {
        return ExchangeResult::NotWritten;
    }
    if (path == AccessPath::ViaCpu) {
        if (const ReadResult read =
                env_.link.ReadToEot(buffer, count, kCpuStatusDigitsAt + kStatusDigits + 1);
            !read) {
            presentRead(read, env_.messages);
            return ExchangeResult::NoReply;
        }
        // Checked before the length, so that a short refusal counts as Rejected and not as a
        // missing reply, which would go into the time-out count.
        if (!ReplyAccepted(std::span<const std::uint8_t>(buffer.data(), count))) {
            return ExchangeResult::Rejected;
        }
        // All 34 digits must come before the EOT that ends the reply (the count includes it): a reply
        // one digit short would otherwise decode its EOT as the busy and origin flags.
        if (count < kCpuStatusDigitsAt + kStatusDigits + 1) {
            // No message is shown here; the short reply is counted like a time-out by
            // continueAfter.
            return ExchangeResult::NoReply;
        }
    } else {
        // The direct reply is read by a fixed length, so it needs no separate check for missing
        // digits as the path through the CPU does.
        if (const ReadResult read = env_.link.ReadCount(buffer, count, kDirectStatusReplyLength); !read) {
            presentRead(read, env_.messages);
            return ExchangeResult::NoReply;
        }
        if (const ReplyVerdict verdict = CheckNakCode(std::span<const std::uint8_t>(buffer.data(), count));
            !verdict) {
            presentVerdict(verdict, env_.messages);
            return ExchangeResult::Rejected;
        }
    }
    const AxisStatus status = decodeStatusReply(std::span<const std::uint8_t>(buffer.data(), count), path);
    takeReading(readAxisStatus(axis, status, path, model.m90Px2));
    return ExchangeResult::Done;
}

// The steps depend on their order: the jog state and the lamps used further down are taken from
// the axis state after storeReading has written the new reading into it.
void AxisMonitor::takeReading(const AxisReading& reading) {
    MonitorState& monitor = env_.records.monitor;
    MonitorView& view = env_.views.of(reading.axis);

    monitor.lastErrorCode = reading.adjustedErrorCode;
    presentReading(reading, view);

    AxisState& state = monitor.axis(reading.axis);
    storeReading(reading, state);

    // With both axes monitored, a reading of the other axis must leave the jog captions and
    // jogIdle alone, because they belong to the command axis.
    if (reading.axis == monitor.commandAxis) {
        env_.panel.showPanelState(jogCaptions(state.jogState));
        for (std::size_t button = 0; button < 4; ++button) {
            // Only the button whose index equals jogState is marked as not idle: a jogState of 2
            // gives true, true, false, true, and a value of 4 or more leaves all four idle.
            monitor.jogIdle[button] = state.jogState != button;
        }
    }

    for (int lamp = 0; lamp < kLampCount; ++lamp) {
        const auto i = static_cast<std::size_t>(lamp);
        if (state.lamps.current[i] != state.lamps.previous[i]) {
            view.redrawLamp(lamp);
        }
    }
    // Told last, when the records and the view already hold this reading.
    if (listener_ != nullptr) {
        listener_->onReading(reading);
    }
}

bool AxisMonitor::handleResult(ExchangeResult result, Phase phase) {
    if (result == ExchangeResult::Done) {
        return true;
    }
    // The exchange mark is already released here, so stopping the timer is what holds off new
    // ticks while continueAfter has a message box open. A tolerated time-out starts the timer
    // again there.
    env_.timer.stop();
    if (continueAfter(result, phase)) {
        return true;
    }
    if (phase == Phase::Tick) {
        // Monitoring halts: it stays on ("Mon Off", idle 0, commands accepted) with its timer stopped.
        // The window says so and clears the last values rather than leave them standing as if current.
        showHalted(result == ExchangeResult::NotWritten ? TextId::HaltedByWriteFailure
                   : result == ExchangeResult::Rejected ? TextId::HaltedByNak
                                                        : TextId::HaltedByTimeouts);
        return false;
    }
    // A failed start leaves the window as "Mon Off" does: the button offers "Mon On", the pane says
    // "Disconnected", the values are cleared and the link is closed; "Mon On" starts again.
    stopSequence();
    return false;
}

// Changes the screen, the flag and the lamp states only. monitor.idle and the link stay as they
// are, so the next click on the button still counts as a stop.
void AxisMonitor::showHalted(TextId cause) {
    halted_ = true;
    PanelState shown;
    shown.connectionPane = TextId::StatusHalted;
    shown.promptPane = cause;
    env_.panel.showPanelState(shown);
    clearValues();
}

void AxisMonitor::showRunningAgain() {
    // Without this test every successful tick would write both panes again and replace whatever
    // the prompt pane shows.
    if (!halted_) {
        return;
    }
    halted_ = false;
    PanelState shown;
    shown.connectionPane = TextId::StatusConnected;
    shown.promptPane = TextId::IdleStatus;
    env_.panel.showPanelState(shown);
}

// Clears both axes whichever are monitored. The titles are not touched; stopSequence sets those
// itself.
void AxisMonitor::clearValues() {
    switchLampsOff(Axis::X);
    switchLampsOff(Axis::Y);
    for (MonitorView* view : {&env_.views.x, &env_.views.y}) {
        for (MonitorField field : {MonitorField::Position, MonitorField::StepNo, MonitorField::MCode,
                                   MonitorField::Speed, MonitorField::ErrorCode}) {
            view->setField(field, " ");
        }
        view->setField(MonitorField::ErrorMsg, "");
    }
}

bool AxisMonitor::continueAfter(ExchangeResult result, Phase phase) {
    MonitorState& monitor = env_.records.monitor;
    switch (result) {
        case ExchangeResult::NotWritten:
            env_.messages.showMessage(caption(TextId::DataWriteFailure));
            return false;
        case ExchangeResult::NoReply:
            ++monitor.timeoutCount;
            // The count lives in the shared records and a good reply does not reset it here. The
            // tenth time-out gives 10, which is not above the limit, so polling goes on; the
            // eleventh gives 11, shows the failure and ends the sequence.
            if (monitor.timeoutCount > kTimeoutLimit) {
                env_.messages.showMessage(caption(TextId::DataReadFailure));
                return false;
            }
            env_.link.Close();
            // During a start this runs before monitor.idle is cleared; ticks that arrive in that
            // interval are dropped by the idle test in onTimer.
            env_.timer.start();
            return true;
        case ExchangeResult::Rejected:
            if (phase == Phase::Tick) {
                env_.messages.showMessage(caption(TextId::NakDetected));
            } else if (monitor.anyAxisBusy()) {
                // The busy state comes from earlier readings in the records, since a rejected
                // exchange stores nothing.
                env_.messages.showMessage(caption(TextId::RunModeNak));
            } else {
                env_.messages.showMessage(caption(TextId::StopModeNak));
            }
            return false;
        case ExchangeResult::Done:
            break;
    }
    return true;
}

void AxisMonitor::onMonitorButton() {
    // A click can arrive while a message box from inside pollAxis is open. Acting on it could
    // close the link under the running exchange.
    if (exchangeRunning_) {
        return;
    }
    MonitorState& monitor = env_.records.monitor;
    if (!env_.records.model.onlineSelected) {
        env_.messages.showMessage(caption(TextId::OnlineSelectionRequired));
        return;
    }
    const bool x = monitor.xSelected;
    const bool y = monitor.ySelected;
    if (!x && !y) {
        env_.messages.showMessage(caption(TextId::NoAxisSelected));
        return;
    }
    // Worked out on a stop as well, because stopSequence chooses the titles to reset from it. The
    // axis check boxes are disabled during a run, so both clicks normally see the same axes.
    monitor.monitoredAxes = x && y ? MonitoredAxes::Both : (x ? MonitoredAxes::X : MonitoredAxes::Y);
    if (monitor.idle) {
        startSequence();
    } else {
        stopSequence();
    }
}

// monitor.idle turns false only at the very end, after each first exchange has succeeded or timed
// out within the limit. On any other failure handleResult has already run stopSequence, so the
// early returns have nothing left to undo.
void AxisMonitor::startSequence() {
    MonitorState& monitor = env_.records.monitor;
    // A port that does not open makes the first exchange fail at its write.
    env_.link.Open();
    monitor.active = true;
    // The panel as monitoring runs: "Mon Off", the axis check boxes locked, and the command axis
    // radio buttons of the monitored axes; shown before the first exchange (its boxes open over it).
    PanelState shown;
    shown.caption(PanelControl::MonButton, TextId::MonOff);
    shown.connectionPane = TextId::StatusConnected;
    shown.enable(PanelControl::XCheck, false).enable(PanelControl::YCheck, false);

    switch (monitor.monitoredAxes) {
        case MonitoredAxes::X:
            shown.enable(PanelControl::YCmd, false);
            shown.check(PanelControl::XCmd, true).check(PanelControl::YCmd, false);
            env_.panel.showPanelState(shown);
            // Set before the first poll, because takeReading compares the reading's axis with the
            // command axis to decide whether to update the jog captions. A single-axis run forces
            // the command axis to that axis.
            monitor.commandAxis = Axis::X;
            monitor.polledAxis = Axis::X;
            env_.views.x.setField(MonitorField::Title, caption(TextId::MonitorTitleXOnline));
            // The axis that is not monitored gets no readings, so its lamps would otherwise keep
            // their last state.
            switchLampsOff(Axis::Y);
            if (!handleResult(pollAxis(), Phase::Start)) {
                return;
            }
            break;
        case MonitoredAxes::Y:
            shown.enable(PanelControl::XCmd, false);
            shown.check(PanelControl::YCmd, true).check(PanelControl::XCmd, false);
            env_.panel.showPanelState(shown);
            monitor.commandAxis = Axis::Y;
            monitor.polledAxis = Axis::Y;
            env_.views.y.setField(MonitorField::Title, caption(TextId::MonitorTitleYOnline));
            switchLampsOff(Axis::X);
            if (!handleResult(pollAxis(), Phase::Start)) {
                return;
            }
            break;
        // With both axes monitored the command axis stays as the user left it; only the radio
        // buttons are enabled.
        default:
            shown.enable(PanelControl::XCmd, true).enable(PanelControl::YCmd, true);
            env_.panel.showPanelState(shown);
            monitor.polledAxis = Axis::X;
            env_.views.x.setField(MonitorField::Title, caption(TextId::MonitorTitleXOnline));
            if (!handleResult(pollAxis(), Phase::Start)) {
                return;
            }
            // Y is polled last, and onTimer switches axes before it polls, so the first tick reads
            // X.
            monitor.polledAxis = Axis::Y;
            env_.views.y.setField(MonitorField::Title, caption(TextId::MonitorTitleYOnline));
            if (!handleResult(pollAxis(), Phase::Start)) {
                return;
            }
            break;
    }
    env_.timer.start();
    monitor.idle = false;
}

void AxisMonitor::stopSequence() {
    MonitorState& monitor = env_.records.monitor;
    monitor.active = false;
    // Must come before halted_ is reset, because stoppedPanel reads it to decide whether the
    // prompt pane needs restoring.
    env_.panel.showPanelState(stoppedPanel());
    halted_ = false;

    clearValues();

    // "Not Y" covers X alone and both axes, so only the titles of axes that were monitored change
    // to offline.
    if (monitor.monitoredAxes != MonitoredAxes::Y) {
        env_.views.x.setField(MonitorField::Title, caption(TextId::MonitorTitleXOffline));
    }
    if (monitor.monitoredAxes != MonitoredAxes::X) {
        env_.views.y.setField(MonitorField::Title, caption(TextId::MonitorTitleYOffline));
    }

    env_.timer.stop();
    env_.link.Close();
    monitor.idle = true;
}

PanelState AxisMonitor::stoppedPanel() const {
    PanelState shown;
    shown.caption(PanelControl::MonButton, TextId::PanelMonOn);
    shown.connectionPane = TextId::StatusDisconnected;
    // The prompt pane is replaced only when it shows the cause of a halt; otherwise its text is
    // left alone.
    if (halted_) {
        shown.promptPane = TextId::IdleStatus;
    }
    // The axis controls the module has come back; a one-axis module leaves "Y " and "Y Cmd" off.
    const bool twoAxes = env_.records.model.moduleKind != 0;
    shown.enable(PanelControl::XCheck, true).enable(PanelControl::XCmd, true);
    shown.enable(PanelControl::YCmd, twoAxes);
    if (twoAxes) {
        shown.enable(PanelControl::YCheck, true);
    }
    return shown;
}

void AxisMonitor::haltAfterCommandFailure() {
    // The timer is not touched here. The halt lasts only while the timer is stopped, since a later
    // successful tick would show "Connected" again.
    showHalted(TextId::HaltedByCommand);
}

void AxisMonitor::switchLampsOff(Axis axis) {
    AxisState& state = env_.records.monitor.axis(axis);
    state.lamps.current.fill(false);
    MonitorView& view = env_.views.of(axis);
    // Redraws every lamp, unlike takeReading, which redraws only those that differ from their
    // previous state.
    for (int lamp = 0; lamp < kLampCount; ++lamp) {
        view.redrawLamp(lamp);
    }
}

bool AxisMonitor::onTimer(int timerId) {
    // The return value says whose timer it is, not whether anything was read: the early exits
    // below give true because the id was the monitor's.
    if (timerId != kMonitorTimerId) {
        return false;
    }
    // A message box shown from inside a running exchange lets ticks through: they start nothing.
    if (exchangeRunning_) {
        return true;
    }
    MonitorState& monitor = env_.records.monitor;
    // A tick already queued when monitoring stopped reads nothing.
    if (monitor.idle) {
        return true;
    }
    if (monitor.monitoredAxes == MonitoredAxes::Both) {
        monitor.polledAxis = otherAxis(monitor.polledAxis);
    }
    const ExchangeResult result = pollAxis();
    // handleResult also returns true for a tolerated time-out, so the result itself is tested too;
    // only a real reading may end the halted display.
    if (handleResult(result, Phase::Tick) && result == ExchangeResult::Done) {
        showRunningAgain();
    }
    return true;
}

// Only records the choice; it takes effect when onMonitorButton next works out the monitored axes.
void AxisMonitor::onAxisCheckClicked(Axis axis, bool checked) {
    MonitorState& monitor = env_.records.monitor;
    (axis == Axis::Y ? monitor.ySelected : monitor.xSelected) = checked;
}

void AxisMonitor::onCommandAxisClicked(Axis axis, bool checked) {
    // A button reported as unchecked is ignored, so the command axis always names one of the two
    // axes.
    if (checked) {
        env_.records.monitor.commandAxis = axis;
    }
}

}  // namespace axiora
