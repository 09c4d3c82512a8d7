// Where the search for the module finds its ports: the serial ports of this system and the real port
// on each, or (for the simulated program and tests) ports of another kind.
#pragma once

#include <QList>
#include <memory>

#include "module/module_search.h"
#include "platform/qt/device_map.h"
#include "platform/qt/qt_device_ports.h"
#include "platform/qt/system_ports.h"

namespace axiora {

class PortSearchSource {
  public:
    virtual ~PortSearchSource() = default;
    // The ports to list and try; `devices` are those chosen for COM1..COM4.
    virtual QList<SystemPort> ports(const DeviceMap& devices) = 0;
    virtual DevicePorts& devicePorts() = 0;
};

// The system's serial ports, each opened by the real adapter and watched by `observer`.
class SystemPortSearch final : public PortSearchSource {
  public:
    explicit SystemPortSearch(LinkObserver* observer) : devicePorts_(observer) {}
    QList<SystemPort> ports(const DeviceMap& devices) override {
        QList<QString> chosen;
        for (int i = 0; i < kComPortCount; ++i) {
            chosen << devices.device(i);
        }
        return systemPorts(chosen);
    }
    DevicePorts& devicePorts() override { return devicePorts_; }

  private:
    QtDevicePorts devicePorts_;
};

// One line that every device reaches (the simulated PLC of `axiora --simulate`): the devices chosen
// for COM1..COM4 are listed, and each try opens a port of `ports`.
class SingleLineSearch final : public PortSearchSource, private DevicePorts {
  public:
    SingleLineSearch(SerialPortFactory& ports, QString description)
        : ports_(ports), description_(std::move(description)) {}
    QList<SystemPort> ports(const DeviceMap& devices) override {
        QList<SystemPort> listed;
        for (int i = 0; i < kComPortCount; ++i) {
            listed.append(SystemPort{devices.device(i), description_, {}, {}, {}});
        }
        return listed;
    }
    DevicePorts& devicePorts() override { return *this; }

  private:
    // Ports of the one line, with its watcher.
    class Borrowed final : public SerialPortFactory {
      public:
        explicit Borrowed(SerialPortFactory& ports) : ports_(ports) {}
        std::unique_ptr<SerialPort> createPort() override { return ports_.createPort(); }
        LinkObserver* lineObserver() override { return ports_.lineObserver(); }

      private:
        SerialPortFactory& ports_;
    };
    std::unique_ptr<SerialPortFactory> portsOn(const std::string&) override {
        return std::make_unique<Borrowed>(ports_);
    }

    SerialPortFactory& ports_;
    QString description_;
};

}  // namespace axiora
