// The serial port on Windows, on the Win32 communications functions themselves. The device is
// opened for this program alone with overlapped I/O; each byte is one asynchronous one-byte read
// whose completion is awaited with the caller's time-out, and a read still pending when the wait
// runs out is cancelled before the call returns (a byte it delivered meanwhile is kept for the next
// call). No event mask or driver time-outs are used: the port does not depend on WaitCommEvent,
// which some serial drivers (Wine's on a pseudo-terminal among them) never signal.
#pragma once

#if defined(_WIN32)

#include <QString>
#include <memory>
#include <optional>

#include "interfaces/serial_port.h"
#include "platform/qt/device_map.h"

namespace axiora {

class WindowsSerialPort final : public SerialPort {
  public:
    // `devices` says which device each "COMn" opens.
    explicit WindowsSerialPort(DeviceMap devices = DeviceMap());
    ~WindowsSerialPort() override;
    WindowsSerialPort(const WindowsSerialPort&) = delete;
    WindowsSerialPort& operator=(const WindowsSerialPort&) = delete;

    bool open(const std::string& deviceName, const LineSettings& settings) override;
    void close() override;
    bool isOpen() const override;
    OpenFailure openFailure() const override { return failure_; }
    void discardTransmit() override;
    bool write(std::span<const std::uint8_t> bytes, std::uint32_t waitMs) override;
    ByteResult readByte(std::uint32_t waitMs) override;

    // The system device of the last open ("COM2"), for messages and tests.
    QString openedDevice() const { return opened_; }

  private:
    struct Handles;  // the device and its two overlapped requests (windows.h stays in the .cpp)

    DeviceMap devices_;
    QString opened_;
    std::unique_ptr<Handles> handles_;
    OpenFailure failure_ = OpenFailure::None;
    std::optional<std::uint8_t> kept_;  // delivered by a read that was being cancelled
};

}  // namespace axiora

#endif
