// Monitoring against the simulated PLC: the shared records, the main window's link on a simulated
// port, recorders of the views, the command panel, the timer and the status bar, and the
// AxisMonitor over them. selectOnline makes the online selection that monitoring needs.
#pragma once

#include <gtest/gtest.h>

#include "module/online_model_set.h"
#include "monitor/axis_monitor.h"
#include "records/shared_records.h"
#include "serial/serial_link.h"
#include "sim/simulated_port.h"
#include "support/message_recorder.h"
#include "support/ui_recorders.h"
#include "support/virtual_clock.h"

namespace axiora::test {

struct SimMonitorRig {
    explicit SimMonitorRig(const sim::SimConfig& config) : ports(config, clock) {}

    // Identifies the module on `path` and confirms it (slot of the simulator's first module); the
    // messages are cleared afterwards.
    void selectOnline(AccessPath path) {
        DialogControlsRecorder controls;
        OnlineModelSet dialog(records, LinkEnvironment{ports, clock, messages}, panel, statusBar, controls);
        dialog.start();
        controls.pickPlcType(path == AccessPath::ViaCpu ? 1 : 0);
        dialog.readInformation();
        ASSERT_TRUE(dialog.ok());
        messages.clear();
    }

    // The simulated axis the selection reaches.
    sim::AxisModel& axis(Axis axis) {
        sim::SimulatedModule* module = records.model.viaCpu()
                                           ? ports.simulator().plc().moduleInSlot(records.model.slot)
                                           : ports.simulator().plc().directModule();
        return *module->axis(axis);
    }

    VirtualClock clock;
    sim::SimulatedPortFactory ports;
    MessageRecorder messages;
    SharedRecords records;
    CSerialLink link{records.comm, LinkEnvironment{ports, clock, messages}};
    ViewRecorder xView{records.monitor.x.lamps};
    ViewRecorder yView{records.monitor.y.lamps};
    PanelRecorder panel;
    TimerRecorder timer;
    StatusBarRecorder statusBar;
    AxisMonitor monitor{
        MonitorEnvironment{records, link, messages, panel, MonitorViews{xView, yView}, timer, statusBar}};
};

}  // namespace axiora::test
