/*
 * Chooses an adapter at each open by the mapped device name, then passes reads, writes and close
 * on to it. The adapter is kept after a close or a failed open, so its failure and fault text can
 * still be asked for, until a later open replaces it. Before the first open there is none, and
 * reads and writes fail.
 */
#include "platform/qt/device_port.h"

#include <utility>

#include "platform/qt/network_serial_port.h"
#include "serial/network_address.h"

namespace axiora {

DevicePort::DevicePort(DeviceMap devices, LocalPortMaker makeLocal)
    : devices_(std::move(devices)), makeLocal_(std::move(makeLocal)) {}

bool DevicePort::open(const std::string& deviceName, const LineSettings& settings) {
    if (isOpen()) {
        return false;
    }
    const std::string device = devices_.resolve(deviceName).toStdString();
    if (isNetworkDevice(device)) {
        port_ = std::make_unique<NetworkSerialPort>();
        return port_->open(device, settings);
    }
    // Gets the name as it was asked for, not `device`: the local adapter does the mapping itself.
    port_ = makeLocal_();
    return port_ && port_->open(deviceName, settings);
}

std::string DevicePort::shownName(const std::string& deviceName) const {
    return devices_.overridePath().isEmpty() ? deviceName : devices_.overridePath().toStdString();
}

void DevicePort::close() {
    if (port_) {
        port_->close();
    }
}

void DevicePort::discardTransmit() {
    if (port_) {
        port_->discardTransmit();
    }
}

bool DevicePort::write(std::span<const std::uint8_t> bytes, std::uint32_t waitMs) {
    return port_ && port_->write(bytes, waitMs);
}

ByteResult DevicePort::readByte(std::uint32_t waitMs) {
    return port_ ? port_->readByte(waitMs) : ByteResult{ByteStatus::Failed, 0};
}

void DevicePort::expectAtLeast(std::size_t count) {
    if (port_) {
        port_->expectAtLeast(count);
    }
}

}  // namespace axiora
