/*
 * Gives each device a port factory of its own, whose ports open that device whatever COM name they
 * are asked for, and which hands on the shared observer.
 */
#include "platform/qt/qt_device_ports.h"

#include <QString>

#include "platform/qt/qt_serial_port.h"

namespace axiora {
namespace {

// Ports opened on one device, reporting to an observer.
class DeviceFactory final : public SerialPortFactory {
  public:
    // Passing a map makes the factory a fixed one, so createPort() does not read the profile.
    DeviceFactory(const std::string& device, LinkObserver* observer)
        : ports_(DeviceMap()), observer_(observer) {
        ports_.setDeviceOverride(QString::fromStdString(device));
    }
    std::unique_ptr<SerialPort> createPort() override { return ports_.createPort(); }
    LinkObserver* lineObserver() override { return observer_; }

  private:
    QtSerialPortFactory ports_;
    LinkObserver* observer_;
};

}  // namespace

std::unique_ptr<SerialPortFactory> QtDevicePorts::portsOn(const std::string& device) {
    return std::make_unique<DeviceFactory>(device, observer_);
}

}  // namespace axiora
