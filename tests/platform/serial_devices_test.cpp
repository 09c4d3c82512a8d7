// The device each port number opens until the profile says otherwise, on the system built for.
#include "platform/serial_devices.h"

#include <gtest/gtest.h>

namespace axiora {
namespace {

TEST(SerialDevices, EachPortNumberHasItsSystemsDefault) {
#ifdef _WIN32
    const char* expected[] = {"COM1", "COM2", "COM3", "COM4"};
#else
    const char* expected[] = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};
#endif
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(defaultSerialDevice(index), expected[index]) << "port index " << index;
    }
}

TEST(SerialDevices, AnIndexOutsideTheFourPortsHasNone) {
    EXPECT_EQ(defaultSerialDevice(-1), "");
    EXPECT_EQ(defaultSerialDevice(4), "");
}

TEST(SerialDevices, OnlyTheFourComNamesStandForAPort) {
    struct Case {
        const char* name;
        std::optional<int> index;
    };
    const Case cases[] = {{"COM1", 0},  {"COM4", 3},        {"com2", 1},   {"CoM3", 2},
                          {"COM0", {}}, {"COM5", {}},       {"COM10", {}}, {"COM", {}},
                          {"", {}},     {"/dev/ttyS0", {}}, {" COM1", {}}, {"LPT1", {}}};
    for (const Case& c : cases) {
        EXPECT_EQ(comPortIndex(c.name), c.index) << c.name;
    }
}

}  // namespace
}  // namespace axiora
