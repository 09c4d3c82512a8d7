// What a run of the tool needs of its platform beyond the core. The Qt tools (Qt Core and Serial
// Port; the print program with Qt Gui) keep Qt's notes off standard error and give each command an
// application object. The plain tool, on Linux, loads no Qt at all: a serial device named with
// --device, the simulated module and the file commands run in it, and what needs Qt (a COM port
// mapped through the profile, the scan of the system's ports, printing) is handed to the Qt tool or
// the print program beside it, with the same arguments.
#pragma once

#include <memory>
#include <optional>

#include "arguments.h"
#include "console.h"
#include "interfaces/clock.h"
#include "interfaces/serial_port.h"

namespace axiora::cli {

// Called once the arguments are known to name a command, before it runs.
void prepareTool(int argc, char** argv);

// The exit status of another program that ran the invocation, or none: it runs in this one.
std::optional<int> runElsewhere(const Invocation& invocation, Console& console);

// What the command needs alive while it runs (the Qt tools: their application object).
std::shared_ptr<void> startApplication(int& argc, char** argv);

// The port a device or the simulated module stands in for when no --port is given: the profile's
// default ("COM2"), so that the profile need not be read.
inline constexpr int kStandInPortIndex = 1;

// The ports of a connected command (a device, a COM port, the simulated module), and the port
// index its links open.
std::unique_ptr<SerialPortFactory> connectionPorts(const ConnectionOptions& options, Clock& clock);
int connectionPortIndex(const ConnectionOptions& options);

}  // namespace axiora::cli
