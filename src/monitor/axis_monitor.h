// Live monitoring of the X axis, the Y axis or both: the "Mon On"/"Mon Off" button, the monitor
// timer's tick and the one status exchange (pollAxis) that each tick, each start and each operation
// command runs. Each exchange gives an AxisReading, which the presenter writes into the monitor views
// and which a listener receives as it is; failures are reported with their messages. What the command
// panel and the status bar show of it (the button's caption, the controls enabled and checked, the jog
// captions, the connection and prompt panes) goes to the panel's sink as PanelState values, at the
// moments the window shows them.
//
// The main window owns one AxisMonitor, built on its shared records, its long-lived link and its
// windows, and hands it the clicks of the "Mon Axis" and "CMD Axis" controls, the "Mon On" button
// and every timer tick. The axes checked and the command axis are the records' own: the clicks set
// them, and nothing reads them back from the panel.
#pragma once

#include "interfaces/monitor_timer.h"
#include "interfaces/monitor_views.h"
#include "interfaces/user_messages.h"
#include "monitor/axis_reading.h"
#include "records/panel_state.h"
#include "records/shared_records.h"
#include "resources/strings.h"
#include "serial/exchange_result.h"
#include "serial/serial_link.h"

namespace axiora {

struct MonitorEnvironment {
    SharedRecords& records;
    CSerialLink& link;  // the main window's link: opened by "Mon On", closed by "Mon Off"
    UserMessages& messages;
    PanelStateSink& panel;  // the command panel and the status bar
    MonitorViews views;
    MonitorTimer& timer;
};

class AxisMonitor {
  public:
    explicit AxisMonitor(MonitorEnvironment environment);
    AxisMonitor(const AxisMonitor&) = delete;
    AxisMonitor& operator=(const AxisMonitor&) = delete;

    // One status exchange of the polled axis on the open link: writes the request, reads and checks
    // the reply, decodes it into the axis's lamps, busy flag and jog state, updates its view and, when
    // the polled axis is the command axis, the jog captions. Shows only the lower layers' messages.
    ExchangeResult pollAxis();

    // The "Mon On" / "Mon Off" button: starts or stops monitoring.
    void onMonitorButton();

    // Halts monitoring after a failure shown elsewhere (an operation command's exchange), as a failed
    // tick halts it: the timer stays stopped, monitoring stays on ("Mon Off", commands accepted), and
    // the window says so instead of showing the last values as current.
    void haltAfterCommandFailure();

    // True from a failure that halted monitoring until a tick succeeds again or "Mon Off".
    bool halted() const { return halted_; }

    // A timer tick of the main window. Handles id 1 (one exchange, alternating axes when both are
    // monitored) and returns true; any other id is left alone and gives false. A tick that comes
    // while an exchange is still running (a message box shown from inside it is open) does nothing.
    bool onTimer(int timerId);

    // The check box "X " or "Y " of "Mon Axis" was clicked; `checked` is its new state.
    void onAxisCheckClicked(Axis axis, bool checked);
    // The radio button "X Cmd" or "Y Cmd" of "CMD Axis" was clicked; `checked` is its new state.
    void onCommandAxisClicked(Axis axis, bool checked);

    // Tells `listener` (or nobody, for null) of every reading from now on, once the panes show it.
    void setReadingListener(AxisReadingListener* listener) { listener_ = listener; }

    // True while pollAxis runs (also while a message box from inside it is open).
    bool exchangeRunning() const { return exchangeRunning_; }

  private:
    enum class Phase { Start, Tick };
    // True when the sequence may go on after the result (done, or a time-out at or under the limit).
    bool handleResult(ExchangeResult result, Phase phase);
    // Shows the failure's message; true when the sequence goes on (a time-out under the limit).
    bool continueAfter(ExchangeResult result, Phase phase);
    void startSequence();
    void stopSequence();
    // The panel as "Mon Off" (or a failed start) leaves it.
    PanelState stoppedPanel() const;
    // The halted state on the screen: the connection pane, the cause in the prompt pane, the values
    // and lamps cleared; and back to "Connected" once a tick succeeds again.
    void showHalted(TextId cause);
    void showRunningAgain();
    void clearValues();
    void switchLampsOff(Axis axis);
    void takeReading(const AxisReading& reading);

    MonitorEnvironment env_;
    AxisReadingListener* listener_ = nullptr;
    bool exchangeRunning_ = false;
    bool halted_ = false;
};

}  // namespace axiora
