// The lamp decode: which status bit lights which lamp, the CW/CCW pair, ORG SET by module, the busy
// flag and the jog state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor/axis_reading.h"
#include "monitor/lamps.h"

namespace axiora {
namespace {

// Decodes status bytes into an AxisState with decodeLamps and checks the lamp flags, busy flag and
// jog state left there. litLamps turns the current flags into a list of lit indexes in rising
// order, so a case states the whole picture, and a lamp lit by mistake fails it just as a missing
// one does. The two parameterised suites use a fresh AxisState per case, while the plain tests
// decode twice into one state to see what a later decode keeps or replaces.
std::vector<int> litLamps(const AxisState& axis) {
    std::vector<int> lit;
    for (int i = 0; i < kLampCount; ++i) {
        if (axis.lamps.current[static_cast<std::size_t>(i)] != 0) {
            lit.push_back(i);
        }
    }
    return lit;
}

// The lamps lit by all-zero status bytes: CW (direction bit clear) and ORG SET (origin flag clear).
const std::vector<int> kLitAtRest{4, 12};

// The expected list includes the lamps lit at rest, so the Accel bit gives {0, 4, 12} and not just
// {0}.
struct BitCase {
    const char* name;
    std::size_t byte;
    int bit;
    std::vector<int> lit;  // lamps lit with only this bit set
};

class LampBitTest : public testing::TestWithParam<BitCase> {};

TEST_P(LampBitTest, OneStatusBitLightsItsLamps) {
    const BitCase& c = GetParam();
    AxisStatus status{};
    // Bit 5, for example, gives 0x20. The other bytes stay zero, so a difference from the rest
    // state comes from this bit alone.
    status[c.byte] = static_cast<std::uint8_t>(1U << c.bit);
    AxisState axis;
    decodeLamps(status, false, axis);
    EXPECT_EQ(litLamps(axis), c.lit);
}

// The cases named Ignored hold that a bit without a lamp leaves the rest state as it is. The case
// names become test names, so they must be unique and use characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    EveryInterpretedBit, LampBitTest,
    testing::Values(BitCase{"Dwelling", 0, 0, {4, 6, 12}}, BitCase{"Decel", 0, 1, {2, 4, 12}},
                    BitCase{"Equal", 0, 2, {1, 4, 12}}, BitCase{"Accel", 0, 3, {0, 4, 12}},
                    BitCase{"Byte0Bit4Ignored", 0, 4, kLitAtRest}, BitCase{"OrgRtn", 0, 5, {4, 11, 12}},
                    BitCase{"Byte0Bit7Ignored", 0, 7, kLitAtRest}, BitCase{"Ulmt", 1, 0, {4, 12, 20}},
                    BitCase{"Llmt", 1, 1, {4, 12, 21}}, BitCase{"EmgStop", 1, 2, {4, 9, 12}},
                    BitCase{"Inhibit", 1, 3, {4, 12, 17}}, BitCase{"Byte1Bit5Ignored", 1, 5, kLitAtRest},
                    BitCase{"JogLow", 1, 6, {4, 8, 12}}, BitCase{"JogHigh", 1, 7, {4, 7, 12}},
                    BitCase{"Byte2Bit0Ignored", 2, 0, kLitAtRest},
                    // The direction bit moves the light from CW to CCW.
                    BitCase{"Ccw", 2, 1, {5, 12}}, BitCase{"Zone1", 2, 2, {4, 12, 14}},
                    BitCase{"Zone2", 2, 3, {4, 12, 15}}, BitCase{"Zone3", 2, 4, {4, 12, 16}},
                    BitCase{"Rept", 2, 5, {4, 12, 18}}, BitCase{"MCodeOn", 2, 7, {4, 12, 22}},
                    // One bit lights ORG Comp and Backlash together.
                    BitCase{"OrgCompAndBacklash", 3, 1, {4, 12, 13, 19}},
                    BitCase{"DecelStop", 3, 5, {4, 10, 12}}, BitCase{"Byte4NotUsed", 4, 0, kLitAtRest},
                    BitCase{"Byte7IsTheErrorCode", 7, 3, kLitAtRest}, BitCase{"Busy", 16, 3, {3, 4, 12}},
                    // The origin flag set puts ORG SET out for a module other than the M90-PX2.
                    BitCase{"OriginFlag", 16, 6, {4}}),
    [](const testing::TestParamInfo<BitCase>& p) { return std::string(p.param.name); });

// The flag is read in the opposite sense here: clear leaves ORG SET dark and 0x40 lights it, where
// another module shows the reverse.
TEST(LampsTest, OrgSetFollowsTheOriginFlagTheOtherWayForAnM90Px2) {
    AxisStatus status{};
    AxisState axis;
    decodeLamps(status, true, axis);
    EXPECT_FALSE(axis.lamps.current[static_cast<std::size_t>(LampIndex::OrgSet)]);
    status[16] = 0x40;
    decodeLamps(status, true, axis);
    EXPECT_TRUE(axis.lamps.current[static_cast<std::size_t>(LampIndex::OrgSet)]);
}

TEST(LampsTest, DecodeKeepsThePreviousFlagsAndClearsTheRest) {
    AxisState axis;
    AxisStatus first{};
    first[0] = 0x0F;  // Accel, Equal, Decel, Dwelling
    decodeLamps(first, false, axis);
    // This must be a copy, because the next decode overwrites lamps.current.
    const auto afterFirst = axis.lamps.current;
    // 0x0F lit lamps 0, 1, 2 and 6 besides 4 and 12. Zero bytes bring current back to 4 and 12,
    // while previous holds the six.
    decodeLamps(AxisStatus{}, false, axis);
    EXPECT_EQ(axis.lamps.previous, afterFirst);
    EXPECT_EQ(litLamps(axis), kLitAtRest);
}

TEST(LampsTest, BusyFlagFollowsByteSixteenBitThree) {
    AxisState axis;
    AxisStatus status{};
    status[16] = 0x08;
    decodeLamps(status, false, axis);
    EXPECT_TRUE(axis.busy);
    // 0xF7 sets every bit except bit 3, so no other bit of the byte can pass for the busy flag.
    status[16] = 0xF7;
    decodeLamps(status, false, axis);
    EXPECT_FALSE(axis.busy);
}

struct JogCase {
    const char* name;
    std::uint8_t byte1;
    std::uint8_t byte2;
    std::uint16_t state;
};

class JogStateTest : public testing::TestWithParam<JogCase> {};

// The states follow the order of the jog buttons: 0 high backward, 1 low backward, 2 low forward,
// 3 high forward. 255 stands for no jog.
TEST_P(JogStateTest, SpeedBitsAndDirectionGiveTheJogState) {
    const JogCase& c = GetParam();
    AxisStatus status{};
    status[1] = c.byte1;
    status[2] = c.byte2;
    AxisState axis;
    decodeLamps(status, false, axis);
    EXPECT_EQ(axis.jogState, c.state);
}

// NoJog sets the six low bits of byte 1 and the whole of byte 2: a direction without a speed bit
// is no jog.
INSTANTIATE_TEST_SUITE_P(AllStates, JogStateTest,
                         testing::Values(JogCase{"HighCcw", 0x80, 0x02, 0}, JogCase{"LowCcw", 0x40, 0x02, 1},
                                         JogCase{"LowCw", 0x40, 0x00, 2}, JogCase{"HighCw", 0x80, 0x00, 3},
                                         JogCase{"BothBitsHighWinsCcw", 0xC0, 0x02, 0},
                                         JogCase{"BothBitsHighWinsCw", 0xC0, 0x00, 3},
                                         JogCase{"NoJog", 0x3F, 0xFF, 255}),
                         [](const testing::TestParamInfo<JogCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace axiora
