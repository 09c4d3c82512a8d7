/*
 * Holds one device path for each port index 0..3 and turns a requested port name into the device
 * to open. Loading from a store and setting a path by hand both end in setDevice, so trimming and
 * the fall-back to the default work the same for both. The override is kept apart from the array
 * and is neither loaded nor saved.
 */
#include "platform/qt/device_map.h"

#include "platform/profile_names.h"
#include "platform/serial_devices.h"

namespace axiora {
namespace {

const QString kOrganisation = QString::fromLatin1(kProfileOrganisation);
const QString kApplication = QString::fromLatin1(kProfileApplication);
const QString kSection = QString::fromLatin1(kCommSection);

QString keyFor(int portIndex) {
    return QStringLiteral("COM%1").arg(portIndex + 1);
}

bool validIndex(int portIndex) {
    return portIndex >= 0 && portIndex < kComPortCount;
}

}  // namespace

DeviceMap::DeviceMap() {
    for (int i = 0; i < kComPortCount; ++i) {
        devices_[static_cast<std::size_t>(i)] = defaultDevice(i);
    }
}

QString DeviceMap::defaultDevice(int portIndex) {
    return validIndex(portIndex) ? QString::fromStdString(defaultSerialDevice(portIndex)) : QString();
}

DeviceMap DeviceMap::fromProfile() {
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
    DeviceMap map;
    map.load(settings);
    return map;
}

void DeviceMap::saveToProfile() const {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
    save(settings);
}

void DeviceMap::load(const QSettings& settings) {
    for (int i = 0; i < kComPortCount; ++i) {
        // The key is spelled out in full, as "COMM/COM1", because beginGroup is not const and
        // cannot be called on this store.
        const QString key = kSection + QLatin1Char('/') + keyFor(i);
        setDevice(i, settings.value(key, defaultDevice(i)).toString());
    }
}

// Writes all four ports, those at their default too, so a saved profile has every device key that
// plainProfilePort insists on.
void DeviceMap::save(QSettings& settings) const {
    settings.beginGroup(kSection);
    for (int i = 0; i < kComPortCount; ++i) {
        settings.setValue(keyFor(i), device(i));
    }
    settings.endGroup();
}

QString DeviceMap::device(int portIndex) const {
    return validIndex(portIndex) ? devices_[static_cast<std::size_t>(portIndex)] : QString();
}

void DeviceMap::setDevice(int portIndex, const QString& path) {
    if (!validIndex(portIndex)) {
        return;
    }
    const QString trimmed = path.trimmed();
    devices_[static_cast<std::size_t>(portIndex)] = trimmed.isEmpty() ? defaultDevice(portIndex) : trimmed;
}

QString DeviceMap::resolve(const std::string& deviceName) const {
    // Tested before the name is looked at, so an override replaces even a name that is no COMn.
    if (!override_.isEmpty()) {
        return override_;
    }
    if (const std::optional<int> index = comPortIndex(deviceName)) {
        return device(*index);
    }
    return QString::fromStdString(deviceName);
}

}  // namespace axiora
