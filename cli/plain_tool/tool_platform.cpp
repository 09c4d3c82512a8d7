// The plain tool: no application object, the device of --device on the terminal interface, and
// every invocation that needs Qt (a COM port of the profile, a device server) handed to axiora-cli-qt.
#include "tool_platform.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/posix_serial_port.h"
#include "qt_tool_handover.h"
#include "serial/network_address.h"
#include "sim/sim_config.h"
#include "sim/simulated_port.h"

namespace axiora::cli {
namespace {

// Every port opens the one device, whatever COM port the link asks for.
class DevicePorts final : public SerialPortFactory {
  public:
    explicit DevicePorts(std::string device) : device_(std::move(device)) {}
    std::unique_ptr<SerialPort> createPort() override {
        return std::make_unique<PosixSerialPort>([device = device_](const std::string&) { return device; });
    }

  private:
    std::string device_;
};

// A connected command without a device or the simulated module opens a COM port of the profile;
// a device server's address is reached over Qt Network.
bool needsQtTool(const Invocation& invocation) {
    const std::vector<std::string>& devices = invocation.connection.devices;
    if (std::any_of(devices.begin(), devices.end(),
                    [](const std::string& device) { return isNetworkDevice(device); }) ||
        (invocation.connection.device && isNetworkDevice(*invocation.connection.device))) {
        return true;
    }
    switch (invocation.command) {
        case Subcommand::Detect:
        case Subcommand::Read:
        case Subcommand::Write:
        case Subcommand::Monitor:
        case Subcommand::Command:
            return !invocation.connection.device && !invocation.connection.simulate;
        case Subcommand::New:
        case Subcommand::Show:
        case Subcommand::Export:
        case Subcommand::Import:
        case Subcommand::Print:
        case Subcommand::Scan:
            break;
    }
    return false;
}

}  // namespace

void prepareTool(int argc, char** argv) {
    rememberArguments(argc, argv);
}

std::optional<int> runElsewhere(const Invocation& invocation, Console& console) {
    if (needsQtTool(invocation)) {
        return runInQtTool(console);
    }
    return std::nullopt;
}

std::shared_ptr<void> startApplication(int&, char**) {
    return nullptr;
}

std::unique_ptr<SerialPortFactory> connectionPorts(const ConnectionOptions& options, Clock& clock) {
    if (options.simulate) {
        return std::make_unique<sim::SimulatedPortFactory>(sim::SimConfig{}, clock);
    }
    return std::make_unique<DevicePorts>(options.device.value_or(std::string()));
}

int connectionPortIndex(const ConnectionOptions& options) {
    return options.port ? *options.port - 1 : kStandInPortIndex;
}

}  // namespace axiora::cli
