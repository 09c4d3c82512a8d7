// Stop Axes: STP to every monitored axis at once, each as a press of the STP button with that axis
// as the command axis (the same checks, boxes and failures), and a line that says how each ended.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "interfaces/axis.h"
#include "module/command_handler.h"
#include "module/command_outcome.h"

namespace axiora {

struct AxisStop {
    Axis axis = Axis::X;
    CommandOutcome outcome;
};

struct StopAxesOutcome {
    // Set when nothing was sent to any axis (no online selection, monitoring not started): the box
    // of the STP button has been shown once.
    std::optional<CommandOutcome> notReady;
    std::vector<AxisStop> axes;  // the monitored axes, X first
};

// Sends STP to X, then Y, of the monitored axes; the command axis is left as it was.
StopAxesOutcome stopMonitoredAxes(const CommandContext& context);

// "X: stopped, Y: refused (Only available during BUSY ON)"; empty when nothing was sent.
std::string stopAxesReport(const StopAxesOutcome& outcome);

}  // namespace axiora
