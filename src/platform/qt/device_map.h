// Which system device each of "COM1".."COM4" means. On Windows a COMn is its own device name; on
// other systems the profile keeps a device path for each (section "COMM", keys "COM1".."COM4",
// defaults /dev/ttyS0../dev/ttyS3). An explicit device path (a USB adapter, a pseudo-terminal) can
// stand in for every COMn, for the command line and tests.
#pragma once

#include <QSettings>
#include <QString>
#include <array>
#include <string>

#include "platform/serial_devices.h"

namespace axiora {

class DeviceMap {
  public:
    // The platform defaults: "COM1".."COM4" on Windows, /dev/ttyS0../dev/ttyS3 elsewhere.
    DeviceMap();

    // The device of the profile of this user (organisation "Local AppWizard-Generated
    // Applications", application "Motara"); missing keys keep their defaults.
    static DeviceMap fromProfile();
    void saveToProfile() const;
    // The same on a given store (tests use a file of their own).
    void load(const QSettings& settings);
    void save(QSettings& settings) const;

    static QString defaultDevice(int portIndex);
    // The device of port index 0..3; an index outside it gives an empty name.
    QString device(int portIndex) const;
    // An empty path restores the default.
    void setDevice(int portIndex, const QString& path);

    // Every COMn opens `path` instead (empty: none).
    void setOverride(const QString& path) { override_ = path; }
    const QString& overridePath() const { return override_; }

    // The device to open for a name the link asks for: the override if any, the mapped device for
    // "COM1".."COM4", and any other name as it is.
    QString resolve(const std::string& deviceName) const;

  private:
    std::array<QString, kComPortCount> devices_;
    QString override_;
};

}  // namespace axiora
