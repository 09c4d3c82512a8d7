// A port that becomes, at its open, the adapter the device needs: a device server's port for an
// address (rfc2217://HOST:PORT, tcp://HOST:PORT), the local serial adapter for anything else. So a
// COMn mapped to an address, the command line's --device and the module search all reach a device
// server the same way they reach a local device.
#pragma once

#include <functional>
#include <memory>

#include "interfaces/serial_port.h"
#include "platform/qt/device_map.h"

namespace axiora {

class DevicePort final : public SerialPort {
  public:
    using LocalPortMaker = std::function<std::unique_ptr<SerialPort>()>;

    // `devices` says what each "COMn" means; `makeLocal` makes the local adapter (it resolves the
    // name with the same map).
    DevicePort(DeviceMap devices, LocalPortMaker makeLocal);

    bool open(const std::string& deviceName, const LineSettings& settings) override;
    void close() override;
    bool isOpen() const override { return port_ && port_->isOpen(); }
    OpenFailure openFailure() const override { return port_ ? port_->openFailure() : OpenFailure::Other; }
    // A device or address given in place of the COM ports, or the name itself.
    std::string shownName(const std::string& deviceName) const override;
    void discardTransmit() override;
    bool write(std::span<const std::uint8_t> bytes, std::uint32_t waitMs) override;
    ByteResult readByte(std::uint32_t waitMs) override;
    void expectAtLeast(std::size_t count) override;
    std::string faultText() const override { return port_ ? port_->faultText() : std::string(); }

  private:
    DeviceMap devices_;
    LocalPortMaker makeLocal_;
    std::unique_ptr<SerialPort> port_;
};

}  // namespace axiora
