// A status as a reading: the numbers of each access path, the M90-PX2 error adjustment, the lamps,
// busy flag and jog as data, and what storing a reading keeps of the axis.
#include <gtest/gtest.h>

#include "monitor/axis_reading.h"

namespace axiora {
namespace {

// Bytes 8 to 15 hold multi-byte numbers laid out for the direct path, high byte first; the via-CPU
// path would read the same bytes as other values. Bytes not set here stay zero, which the tests
// rely on for no jog and clockwise.
AxisStatus sampleStatus() {
    AxisStatus status{};
    status[0] = 0x08;  // Accel
    status[5] = 42;    // M code
    status[7] = 22;    // error code
    // Speed is 0x0102 = 258, and the step on the next line is 0x012C = 256 + 44 = 300.
    status[8] = 0x01, status[9] = 0x02;
    status[10] = 0x01, status[11] = 0x2C;
    // The leading 0x01 makes the position negative and the bytes after it hold the magnitude 5, so
    // it reads -5.
    status[12] = 0x01, status[13] = 0x00, status[14] = 0x00, status[15] = 0x05;
    status[16] = 0x08;  // busy
    return status;
}

TEST(AxisReadingTest, TheDirectPathReadsBigEndianSignMagnitude) {
    const AxisReading reading = readAxisStatus(Axis::Y, sampleStatus(), AccessPath::Direct, false);
    EXPECT_EQ(reading.axis, Axis::Y);
    EXPECT_EQ(reading.position, -5);
    EXPECT_EQ(reading.step, 300);
    EXPECT_EQ(reading.speed, 258);
    EXPECT_EQ(reading.mCode, 42);
    EXPECT_EQ(reading.errorCode, 22);
    EXPECT_EQ(reading.adjustedErrorCode, 22);
    // The text index is 16 below the adjusted code here, 22 - 16 = 6.
    EXPECT_EQ(reading.errorTextIndex, 6);
    EXPECT_TRUE(reading.busy);
    EXPECT_EQ(reading.jogState, kNoJog);
    EXPECT_TRUE(reading.lampLit(LampIndex::Accel));
    EXPECT_TRUE(reading.lampLit(LampIndex::Busy));
    EXPECT_TRUE(reading.lampLit(LampIndex::Cw));
    EXPECT_FALSE(reading.lampLit(LampIndex::Ccw));
    EXPECT_FALSE(reading.lampLit(LampIndex::Equal));
}

TEST(AxisReadingTest, TheViaCpuPathReadsLittleEndianTwosComplement) {
    AxisStatus status{};
    // The same two bytes as in sampleStatus(), but low byte first: 0x0201 = 513 instead of 258.
    status[8] = 0x01, status[9] = 0x02;
    status[10] = 0x2C, status[11] = 0x01;
    // Low byte first this is 0xFFFFFFFB, which is -5 in two's complement.
    status[12] = 0xFB, status[13] = 0xFF, status[14] = 0xFF, status[15] = 0xFF;
    const AxisReading reading = readAxisStatus(Axis::X, status, AccessPath::ViaCpu, false);
    EXPECT_EQ(reading.position, -5);
    EXPECT_EQ(reading.speed, 513);
    EXPECT_EQ(reading.step, 300);
    EXPECT_FALSE(reading.busy);
}

TEST(AxisReadingTest, AnM90Px2KeepsTheReportedCodeAndMovesTheTextUp) {
    AxisStatus status{};
    status[7] = 1;
    status[16] = 0x40;  // origin flag set: ORG SET lit on this module only
    const AxisReading m90 = readAxisStatus(Axis::X, status, AccessPath::Direct, true);
    EXPECT_EQ(m90.errorCode, 1);
    // The module flag adds 16 to the reported 1, and 17 then selects text 1.
    EXPECT_EQ(m90.adjustedErrorCode, 17);
    EXPECT_EQ(m90.errorTextIndex, 1);
    EXPECT_TRUE(m90.lampLit(LampIndex::OrgSet));

    // The status is unchanged, so the differences below come from the last argument alone.
    const AxisReading other = readAxisStatus(Axis::X, status, AccessPath::Direct, false);
    EXPECT_EQ(other.adjustedErrorCode, 1);
    EXPECT_EQ(other.errorTextIndex, 62);
    EXPECT_FALSE(other.lampLit(LampIndex::OrgSet));
}

TEST(AxisReadingTest, TheJogUnderWayIsData) {
    AxisStatus status{};
    status[1] = 0xC0;  // both jog bits: high speed wins
    status[2] = 0x02;  // CCW
    EXPECT_EQ(readAxisStatus(Axis::X, status, AccessPath::Direct, false).jogState, kJogHighBackward);
    // The low-speed bit alone, with the CCW bit cleared below, gives a slow forward jog.
    status[1] = 0x40;
    status[2] = 0x00;
    EXPECT_EQ(readAxisStatus(Axis::X, status, AccessPath::Direct, false).jogState, kJogLowForward);
}

TEST(AxisReadingTest, StoringAReadingKeepsTheLampsBeforeIt) {
    AxisState state;
    storeReading(readAxisStatus(Axis::X, sampleStatus(), AccessPath::Direct, false), state);
    AxisStatus calm{};
    calm[1] = 0x80;  // jog high, CW
    // The second store into the same state moves the first reading's lamps from current to
    // previous.
    storeReading(readAxisStatus(Axis::X, calm, AccessPath::Direct, false), state);

    EXPECT_TRUE(state.lamps.previous[static_cast<std::size_t>(LampIndex::Accel)]);
    EXPECT_FALSE(state.lamps.current[static_cast<std::size_t>(LampIndex::Accel)]);
    EXPECT_TRUE(state.lamps.current[static_cast<std::size_t>(LampIndex::JogHigh)]);
    // Busy has no such history: the first reading set it, and the calm one overwrites it.
    EXPECT_FALSE(state.busy);
    EXPECT_EQ(state.jogState, kJogHighForward);
}

}  // namespace
}  // namespace axiora
