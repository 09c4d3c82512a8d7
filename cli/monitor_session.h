// Monitoring as the main window holds it, for the monitor and command commands: the window's
// long-lived link, the two panes, the monitor timer and AxisMonitor over them, with the clicks that
// choose the axes and the "Mon On" / "Mon Off" button.
#pragma once

#include "console_panel.h"
#include "console_views.h"
#include "monitor/axis_monitor.h"
#include "serial/serial_link.h"
#include "session.h"

namespace axiora::cli {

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
    ConsoleMonitorView& view(char axis) { return axis == 'Y' ? yView_ : xView_; }

  private:
    Session& session_;
    CSerialLink link_;
    ConsoleMonitorView xView_;
    ConsoleMonitorView yView_;
    ConsoleTimer timer_;
    AxisMonitor monitor_;
};

}  // namespace axiora::cli
