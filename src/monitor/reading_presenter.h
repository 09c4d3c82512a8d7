// The words of a reading: what a monitor pane shows of it (its five value fields and the error
// message), the jog buttons' captions on the command panel, the error message and the labels of the
// lit lamps.
#pragma once

#include <string>
#include <vector>

#include "interfaces/command_panel.h"
#include "interfaces/monitor_views.h"
#include "monitor/axis_reading.h"

namespace axiora {

// The explanation of the reading's error code ("Normally operating." for 0).
std::string errorMessageOf(const AxisReading& reading);

// The labels of the lit lamps, in lamp order ("Busy", "CW", "ORG SET").
std::vector<std::string> litLampLabels(const AxisReading& reading);

// Writes the reading into the pane in the order of one update: Position, Step No., M Code, Speed,
// Error Code, Error Msg.
void presentReading(const AxisReading& reading, MonitorView& view);

// Captions the four jog buttons: "STOP" on the one of the running jog, their own on the others.
void presentJogCaptions(std::uint16_t jogState, CommandPanel& panel);

}  // namespace axiora
