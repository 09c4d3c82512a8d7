// The serial ports this system offers, with what it knows of each: the device to open, its
// description, manufacturer and serial number, and the USB vendor and product ids of an adapter.
#pragma once

#include <QList>
#include <QString>

namespace axiora {

struct SystemPort {
    QString device;  // what the link opens: "/dev/ttyUSB0", "COM3"
    QString description;
    QString manufacturer;
    QString serialNumber;
    QString usbIds;  // "0403:6001", empty when the system names no USB device
};

// The ports the system lists, by device; then each of `extraDevices` (devices the user gave, such as
// the ones chosen for COM1..COM4) that the system does not list and that has not gone from it (a
// device path that no longer exists, such as the terminal of a simulator that has ended).
QList<SystemPort> systemPorts(const QList<QString>& extraDevices = {});

// "0403:6001" from the ids the system knows ("0403:" when only the vendor is known, empty when none).
QString usbIdsText(bool hasVendor, quint16 vendor, bool hasProduct, quint16 product);

}  // namespace axiora
