// Which device each COMn opens: defaults, the profile's keys, the override of the command line.
#include <gtest/gtest.h>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/qt/device_map.h"

namespace axiora {
namespace {

TEST(DeviceMapTest, DefaultsAreThePlatformsFirstFourSerialPorts) {
    // Indexes count from 0 while COM names count from 1, so index 0 is COM1, which is COM1 on
    // Windows and /dev/ttyS0 elsewhere.
    const DeviceMap map;
    for (int i = 0; i < kComPortCount; ++i) {
#ifdef Q_OS_WIN
        EXPECT_EQ(map.device(i), QStringLiteral("COM%1").arg(i + 1));
#else
        EXPECT_EQ(map.device(i), QStringLiteral("/dev/ttyS%1").arg(i));
#endif
    }
    // An index just past the last port or below 0 gives an empty string, not the nearest port's
    // device.
    EXPECT_TRUE(map.device(4).isEmpty());
    EXPECT_TRUE(map.device(-1).isEmpty());
}

TEST(DeviceMapTest, ResolvesComNamesThroughTheMapAndOtherNamesAsTheyAre) {
    DeviceMap map;
    // Index 3 is the port that resolve() looks up as COM4, in either letter case.
    map.setDevice(3, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(map.resolve("COM4"), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(map.resolve("com4"), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(map.resolve("COM1"), DeviceMap::defaultDevice(0));
    EXPECT_EQ(map.resolve("/dev/pts/7"), QStringLiteral("/dev/pts/7"));
    // COM5 is beyond the mapped ports, so resolve() hands the name back unchanged, where device(4)
    // gives an empty string.
    EXPECT_EQ(map.resolve("COM5"), QStringLiteral("COM5"));

    map.setDevice(3, QStringLiteral("  "));  // blank: back to the default
    EXPECT_EQ(map.device(3), DeviceMap::defaultDevice(3));
}

TEST(DeviceMapTest, AnOverrideStandsInForEveryComPort) {
    DeviceMap map;
    map.setOverride(QStringLiteral("/dev/pts/3"));
    for (const char* name : {"COM1", "COM2", "COM3", "COM4"}) {
        EXPECT_EQ(map.resolve(name), QStringLiteral("/dev/pts/3")) << name;
    }
    // An empty override lifts it, and names go through the map again.
    map.setOverride({});
    EXPECT_EQ(map.resolve("COM2"), DeviceMap::defaultDevice(1));
}

TEST(DeviceMapTest, TheProfileKeepsOneDevicePerComKeyOfTheCommSection) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("profile.ini"));
    {
        // The inner scope matters: QSettings writes its pending changes to the file when
        // destroyed, before the next block opens it.
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue(QStringLiteral("COMM/PORTNO"), 2);  // someone else's key, left alone
        settings.setValue(QStringLiteral("COMM/COM2"), QStringLiteral("/dev/ttyACM0"));
    }
    DeviceMap map;
    {
        const QSettings settings(file, QSettings::IniFormat);
        map.load(settings);
    }
    EXPECT_EQ(map.device(1), QStringLiteral("/dev/ttyACM0"));
    EXPECT_EQ(map.device(2), DeviceMap::defaultDevice(2));  // missing key: default

    map.setDevice(2, QStringLiteral("/dev/ttyUSB1"));
    {
        QSettings settings(file, QSettings::IniFormat);
        map.save(settings);
    }
    const QSettings settings(file, QSettings::IniFormat);
    EXPECT_EQ(settings.value(QStringLiteral("COMM/COM3")).toString(), QStringLiteral("/dev/ttyUSB1"));
    // COM1 was never set, yet save() writes its default out as a key of its own.
    EXPECT_EQ(settings.value(QStringLiteral("COMM/COM1")).toString(), DeviceMap::defaultDevice(0));
    EXPECT_EQ(settings.value(QStringLiteral("COMM/PORTNO")).toInt(), 2);
    DeviceMap reread;
    reread.load(settings);
    // The round trip covers a loaded device (index 1), one set in code (index 2) and two defaults
    // (0 and 3).
    for (int i = 0; i < kComPortCount; ++i) {
        EXPECT_EQ(reread.device(i), map.device(i)) << i;
    }
}

}  // namespace
}  // namespace axiora
