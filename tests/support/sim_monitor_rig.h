// Monitoring against the simulated PLC: the shared records, the main window's link on a simulated
// port, recorders of the views and the timer, the log of the panel states, and the AxisMonitor over
// them. selectOnline makes the online selection that monitoring needs.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "module/online_model_set.h"
#include "sim/simulated_port.h"
#include "support/monitor_wiring.h"
#include "support/ui_recorders.h"

namespace axiora::test {

struct SimMonitorRig : MonitorWiring<sim::SimulatedPortFactory> {
    explicit SimMonitorRig(const sim::SimConfig& config) : MonitorWiring(config) {}

    // Identifies the module on `path` and confirms it (slot of the simulator's first module); the
    // messages are cleared afterwards.
    void selectOnline(AccessPath path) {
        DialogControlsRecorder controls;
        OnlineModelSet dialog(records, LinkEnvironment{ports, clock, messages}, controls);
        dialog.start();
        controls.pickPlcType(path == AccessPath::ViaCpu ? 1 : 0);
        dialog.readInformation();
        const std::optional<PanelState> shown = dialog.ok();
        ASSERT_TRUE(shown.has_value());
        panel.showPanelState(*shown);
        messages.clear();
    }

    // The simulated axis the selection reaches.
    sim::AxisModel& axis(Axis axis) {
        sim::SimulatedModule* module = records.model.viaCpu()
                                           ? ports.simulator().plc().moduleInSlot(records.model.slot)
                                           : ports.simulator().plc().directModule();
        return *module->axis(axis);
    }
};

}  // namespace axiora::test
