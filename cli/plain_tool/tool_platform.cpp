// The plain tool: no application object, the device of --device or of a COM port the profile's file
// names plainly on the terminal interface, and every invocation that needs Qt (any other COM port of
// the profile, a device server) handed to axiora-cli-qt.
#include "tool_platform.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/plain_profile.h"
#include "platform/posix_serial_port.h"
#include "platform/serial_devices.h"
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

// The COM ports of the profile, each opening its device ("COM1".."COM4", in any letters; any other
// name as it is), as the Qt tool maps them.
class ProfilePorts final : public SerialPortFactory {
  public:
    explicit ProfilePorts(PlainProfilePort profile) : profile_(std::move(profile)) {}
    std::unique_ptr<SerialPort> createPort() override {
        return std::make_unique<PosixSerialPort>([devices = profile_.devices](const std::string& name) {
            const std::optional<int> index = comPortIndex(name);
            return index ? devices[static_cast<std::size_t>(*index)] : name;
        });
    }

  private:
    PlainProfilePort profile_;
};

// The COM port of the profile where its file says it plainly and it names a serial device (a device
// server's address needs Qt Network); else the Qt tool reads the profile. Read once: a run of the
// tool is one command.
const std::optional<PlainProfilePort>& profilePort(const ConnectionOptions& options) {
    static const std::optional<PlainProfilePort> port = [&options]() -> std::optional<PlainProfilePort> {
        const std::optional<int> given = options.port ? std::optional<int>(*options.port - 1) : std::nullopt;
        std::optional<PlainProfilePort> read = readPlainProfilePort(given);
        if (!read || read->portIndex < 0 || read->portIndex > 3 ||
            isNetworkDevice(read->devices[static_cast<std::size_t>(read->portIndex)])) {
            return std::nullopt;
        }
        return read;
    }();
    return port;
}

// A connected command without a device or the simulated module opens a COM port of the profile,
// which needs Qt unless its file says it plainly; a device server's address is reached over Qt
// Network.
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
            return !invocation.connection.device && !invocation.connection.simulate &&
                   !profilePort(invocation.connection);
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
    if (!options.device && profilePort(options)) {
        return std::make_unique<ProfilePorts>(*profilePort(options));
    }
    return std::make_unique<DevicePorts>(options.device.value_or(std::string()));
}

int connectionPortIndex(const ConnectionOptions& options) {
    if (options.port) {
        return *options.port - 1;
    }
    if (!options.device && !options.simulate && profilePort(options)) {
        return profilePort(options)->portIndex;
    }
    return kStandInPortIndex;
}

}  // namespace axiora::cli
