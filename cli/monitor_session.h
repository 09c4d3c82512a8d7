// Monitoring as the main window holds it, for the monitor and command commands: the window's
// long-lived link, the two panes, the monitor timer and AxisMonitor over them, with the clicks that
// choose the axes and the "Mon On" / "Mon Off" button, and the readings its exchanges give. What
// monitoring shows on the window's panel and status bar is let go: the tool's outcomes come from the
// records and the readings.
#pragma once

#include "console_timer.h"
#include "monitor/axis_monitor.h"
#include "readings.h"
#include "records/panel_state.h"
#include "serial/serial_link.h"
#include "session.h"

namespace axiora::cli {

// The panel states of monitoring, shown nowhere.
class UnshownPanel final : public PanelStateSink {
  public:
    void showPanelState(const PanelState& /*state*/) override {}
};

class MonitorSession {
  public:
    explicit MonitorSession(Session& session);
    ~MonitorSession();
    MonitorSession(const MonitorSession&) = delete;
    MonitorSession& operator=(const MonitorSession&) = delete;

    // The check boxes "X " and "Y " as the user leaves them.
    void chooseAxes(bool x, bool y);
    // "Mon On": true when the start sequence ran to its end (monitoring runs).
    bool start();
    // "Mon Off" while monitoring runs; a start that did not get through only has its port closed.
    void stop();

    AxisMonitor& monitor() { return monitor_; }
    CSerialLink& link() { return link_; }
    ConsoleTimer& timer() { return timer_; }
    // The readings of the exchanges since the last take.
    std::vector<AxisReading> takeReadings() { return readings_.take(); }

  private:
    Session& session_;
    CSerialLink link_;
    UndrawnMonitorView xView_;
    UndrawnMonitorView yView_;
    ReadingCollector readings_;
    UnshownPanel panel_;
    ConsoleTimer timer_;
    AxisMonitor monitor_;
};

}  // namespace axiora::cli
