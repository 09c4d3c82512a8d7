// The serial port on Unix, on the terminal interface itself. Opening is light and keeps the device
// to this program alone: the device is locked with flock (as picocom, tio and other instances of
// this program lock it) and set exclusive (TIOCEXCL: a further open fails, except for root), a live
// UUCP lock file of another program (minicom, QSerialPort) is respected, and the line settings are
// applied in one step. No lock file of its own is written: creating, syncing and removing one costs
// milliseconds on every open and close where the lock folder is on a disk. The settings the device
// had are put back when it is closed.
#pragma once

#if defined(__unix__) || defined(__APPLE__)

#include <termios.h>

#include <QString>
#include <array>
#include <chrono>
#include <cstddef>

#include "interfaces/serial_port.h"
#include "serial/qt/device_map.h"

namespace axiora {

class PosixSerialPort final : public SerialPort {
  public:
    // `devices` says which device each "COMn" opens.
    explicit PosixSerialPort(DeviceMap devices = DeviceMap());
    ~PosixSerialPort() override;
    PosixSerialPort(const PosixSerialPort&) = delete;
    PosixSerialPort& operator=(const PosixSerialPort&) = delete;

    bool open(const std::string& deviceName, const LineSettings& settings) override;
    void close() override;
    bool isOpen() const override { return fd_ >= 0; }
    OpenFailure openFailure() const override { return failure_; }
    std::string shownName(const std::string& deviceName) const override;
    void discardTransmit() override;
    bool write(std::span<const std::uint8_t> bytes, std::uint32_t waitMs) override;
    ByteResult readByte(std::uint32_t waitMs) override;
    void expectAtLeast(std::size_t count) override { awaited_ = count; }

    // The system device of the last open, for messages and tests.
    QString openedDevice() const { return opened_; }

  private:
    // Takes in what the system has received so far; false when the device has gone.
    bool takeReceived();

    DeviceMap devices_;
    QString opened_;
    int fd_ = -1;
    OpenFailure failure_ = OpenFailure::None;
    termios saved_{};
    std::chrono::nanoseconds character_{0};
    // Bytes taken from the system and not yet read: the receive queue's head.
    std::array<std::uint8_t, 512> received_{};
    std::size_t head_ = 0;
    std::size_t tail_ = 0;
    std::size_t awaited_ = 0;  // bytes the next read's reply still needs at least (0: not known)
};

}  // namespace axiora

#endif
