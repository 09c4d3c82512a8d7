#include "platform/qt/system_ports.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>

namespace axiora {
namespace {

// A device named by its path that no longer exists, such as the terminal of a simulator that has
// ended. A name without a folder ("COM7") is the system's to resolve and stays.
bool goneFromTheSystem(const QString& device) {
    return QDir::isAbsolutePath(device) && !QFileInfo::exists(device);
}

}  // namespace

QString usbIdsText(bool hasVendor, quint16 vendor, bool hasProduct, quint16 product) {
    if (!hasVendor && !hasProduct) {
        return {};
    }
    const auto hex = [](quint16 id) { return QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0')); };
    return (hasVendor ? hex(vendor) : QString()) + QLatin1Char(':') + (hasProduct ? hex(product) : QString());
}

QList<SystemPort> systemPorts(const QList<QString>& extraDevices) {
    QList<SystemPort> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        ports.append(SystemPort{info.systemLocation(), info.description(), info.manufacturer(),
                                info.serialNumber(),
                                usbIdsText(info.hasVendorIdentifier(), info.vendorIdentifier(),
                                           info.hasProductIdentifier(), info.productIdentifier())});
    }
    std::sort(ports.begin(), ports.end(),
              [](const SystemPort& a, const SystemPort& b) { return a.device < b.device; });
    for (const QString& device : extraDevices) {
        const bool listed = std::any_of(ports.begin(), ports.end(),
                                        [&device](const SystemPort& port) { return port.device == device; });
        if (!device.isEmpty() && !listed && !goneFromTheSystem(device)) {
            ports.append(SystemPort{device, {}, {}, {}, {}});
        }
    }
    return ports;
}

}  // namespace axiora
