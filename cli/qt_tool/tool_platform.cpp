// The Qt tools: an application object for every command, Qt's notes kept off standard error, and
// ports through the system's adapter with the profile's device map.
#include "tool_platform.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <string>

#include "platform/qt/profile.h"
#include "platform/qt/qt_serial_port.h"
#include "sim/sim_config.h"
#include "sim/simulated_port.h"

namespace axiora::cli {
namespace {

// Standard error carries the program's own messages; Qt's notes about its environment (a runtime
// folder not set, a platform plug-in's remarks) would only muddle them. Its errors still go out.
void qtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fputs((message.toStdString() + "\n").c_str(), stderr);
    }
}

}  // namespace

void prepareTool(int, char**) {
    qInstallMessageHandler(qtMessage);
}

std::optional<int> runElsewhere(const Invocation&, Console&) {
    return std::nullopt;
}

std::shared_ptr<void> startApplication(int& argc, char** argv) {
    return std::make_shared<QCoreApplication>(argc, argv);
}

std::unique_ptr<SerialPortFactory> connectionPorts(const ConnectionOptions& options, Clock& clock) {
    if (options.simulate) {
        return std::make_unique<sim::SimulatedPortFactory>(sim::SimConfig{}, clock);
    }
    if (options.device) {
        // The device stands in for every COM port: the profile's map is not read.
        auto ports = std::make_unique<QtSerialPortFactory>(DeviceMap());
        ports->setDeviceOverride(QString::fromStdString(*options.device));
        return ports;
    }
    return std::make_unique<QtSerialPortFactory>();
}

int connectionPortIndex(const ConnectionOptions& options) {
    if (options.port) {
        return *options.port - 1;
    }
    static_assert(kStandInPortIndex == kDefaultPortIndex);
    return options.device || options.simulate ? kStandInPortIndex : Profile().readPortIndex();
}

}  // namespace axiora::cli
