// The words of a reading: what a monitor pane shows of it (its five value fields and the error
// message), the jog buttons' captions on the command panel (as a panel state), the error message and
// the labels of the lit lamps.
#pragma once

#include <string>
#include <vector>

#include "interfaces/monitor_views.h"
#include "monitor/axis_reading.h"
#include "records/panel_state.h"

namespace axiora {

// The explanation of the reading's error code ("Normally operating." for 0).
std::string errorMessageOf(const AxisReading& reading);

// The labels of the lit lamps, in lamp order ("Busy", "CW", "ORG SET").
std::vector<std::string> litLampLabels(const AxisReading& reading);

// Writes the reading into the pane in the order of one update: Position, Step No., M Code, Speed,
// Error Code, Error Msg.
void presentReading(const AxisReading& reading, MonitorView& view);

// The captions of the four jog buttons: "Stop" on the one of the running jog, their own on the others.
PanelState jogCaptions(std::uint16_t jogState);

}  // namespace axiora
