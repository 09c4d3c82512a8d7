// The serial port on QSerialPort: the link's port interface. The device is opened for exclusive
// use in raw byte mode with the link's line settings; every wait is bounded by the caller, and a byte
// that comes after a wait ran out stays in the receive queue for the next request.
#pragma once

#include <QSerialPort>
#include <chrono>
#include <memory>

#include "interfaces/serial_port.h"
#include "platform/qt/device_map.h"

namespace axiora {

class QtSerialPort final : public SerialPort {
  public:
    // `devices` says which device each "COMn" opens.
    explicit QtSerialPort(DeviceMap devices = DeviceMap());
    ~QtSerialPort() override;
    QtSerialPort(const QtSerialPort&) = delete;
    QtSerialPort& operator=(const QtSerialPort&) = delete;

    bool open(const std::string& deviceName, const LineSettings& settings) override;
    void close() override;
    bool isOpen() const override;
    OpenFailure openFailure() const override { return failure_; }
    std::string shownName(const std::string& deviceName) const override;
    void discardTransmit() override;
    bool write(std::span<const std::uint8_t> bytes, std::uint32_t waitMs) override;
    ByteResult readByte(std::uint32_t waitMs) override;

    // The system device of the last open ("/dev/ttyS1", "COM2"), for messages and tests.
    QString openedDevice() const { return opened_; }

  private:
    DeviceMap devices_;
    QSerialPort port_;
    QString opened_;
    std::chrono::nanoseconds character_{0};
    OpenFailure failure_ = OpenFailure::None;
};

// Which adapter the ports of the program are. The system's own is the terminal interface on Unix
// (posix_serial_port.h), whose open is lighter: QSerialPort's open there writes, syncs and removes
// a lock file on every open and close; on Windows it is the Win32 communications functions
// (windows_serial_port.h), as QSerialPort waits for received bytes with WaitCommEvent.
enum class PortAdapter { System, QSerialPort };

// Makes the ports of the links, of the system's own adapter unless told otherwise. Each port
// resolves "COMn" with the profile's device map as it is when the port is made (or, for the ports
// of settledNow(), when they were settled), so a change in the Comm Port dialog counts from the next
// Open; a fixed map or an override path (command line, tests) can be given instead.
class QtSerialPortFactory final : public SerialPortFactory {
  public:
    QtSerialPortFactory() = default;
    explicit QtSerialPortFactory(DeviceMap fixedMap);

    // Every COMn opens `path`; an empty path goes back to the map.
    void setDeviceOverride(const QString& path) { override_ = path; }
    void setAdapter(PortAdapter adapter) { adapter_ = adapter; }

    std::unique_ptr<SerialPort> createPort() override;
    // Ports on the profile's map as it is now (a fixed map: the same ports).
    std::shared_ptr<SerialPortFactory> settledNow() override;

  private:
    bool fixed_ = false;
    DeviceMap map_;
    QString override_;
    PortAdapter adapter_ = PortAdapter::System;
};

}  // namespace axiora
