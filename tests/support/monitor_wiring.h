// The monitoring set-up the monitor tests build on: the shared records, the main window's link over
// a line of `Ports`, recorders of the views and the timer, the log of the panel states, and the
// AxisMonitor over them. `Ports` is made with the arguments given, then the wiring's own clock.
#pragma once

#include <utility>

#include "monitor/axis_monitor.h"
#include "records/shared_records.h"
#include "serial/serial_link.h"
#include "support/message_recorder.h"
#include "support/ui_recorders.h"
#include "support/virtual_clock.h"

namespace axiora::test {

template <class Ports, class Messages = MessageRecorder>
struct MonitorWiring {
    template <class... PortArguments>
    explicit MonitorWiring(PortArguments&&... arguments)
        : ports(std::forward<PortArguments>(arguments)..., clock) {}

    VirtualClock clock;
    Ports ports;
    Messages messages;
    SharedRecords records;
    CSerialLink link{records.comm, LinkEnvironment{ports, clock, messages}};
    ViewRecorder xView{records.monitor.x.lamps};
    ViewRecorder yView{records.monitor.y.lamps};
    PanelStateLog panel;
    TimerRecorder timer;
    AxisMonitor monitor{
        MonitorEnvironment{records, link, messages, panel, MonitorViews{xView, yView}, timer}};
};

}  // namespace axiora::test
