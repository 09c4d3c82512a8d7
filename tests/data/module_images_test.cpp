// The module images: every field at its offset, big-endian, nothing checked or converted on the way.
#include "data/module_images.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "data/sign_magnitude.h"

namespace axiora {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A record whose byte i (in memory, little-endian) is i: every field then has a value no other field
// shares, and the expected image shows where each byte must land.
AxisParameters numberedParameters() {
    // The copy in the test that follows shows 0x3F as the highest index, so the narrowing to eight
    // bits loses nothing and no two bytes of the record are equal.
    std::array<std::uint8_t, sizeof(AxisParameters)> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i);
    }
    AxisParameters p{};
    // Copying raw bytes fills the record by offset and not by field name, so a field that moves
    // inside the record changes the packed image and shows up in the tests.
    std::memcpy(&p, bytes.data(), bytes.size());
    return p;
}

TEST(ParameterImage, DefaultsPackToTheModuleBytes) {
    const ParameterImage image = packParameters(defaultParameters());
    // The 36 bytes listed are offsets 0 to 35. Offsets 20 and 21, for example, hold 0x4E 0x20,
    // which is 0x4E20 or 20000, the default speed limit with its high byte first.
    std::vector<std::uint8_t> expected{0x00, 0x64, 0x00, 0x64, 0x00, 0x00, 0x00, 0x00, 0x00,
                                       0xFF, 0x7F, 0xFF, 0x01, 0xFF, 0x7F, 0xFF, 0x00, 0x02,
                                       0x00, 0x05, 0x4E, 0x20, 0x01, 0xF4, 0x00, 0x32, 0x00,
                                       0x01, 0x00, 0x00, 0x00, 0x0A, 0x13, 0x88, 0x00, 0x32};
    // The remaining 28 bytes are compared as well: from offset 36, where the origin address
    // starts, the defaults must pack to zeros.
    expected.resize(64, 0x00);
    EXPECT_THAT(image, ElementsAreArray(expected));
}

// Packing swaps bytes inside a field and never moves the field. The four bytes 08 09 0A 0B at
// offset 8 are the value 0x0B0A0908 in memory and leave as 0B 0A 09 08 at the same offset 8. The
// single bytes at 16, 17, 26 and 27 stay as they are.
TEST(ParameterImage, EachFieldIsReversedInPlaceSingleBytesKept) {
    const ParameterImage image = packParameters(numberedParameters());
    const std::array<std::uint8_t, 64> expected{
        0x01, 0x00, 0x03, 0x02, 0x05, 0x04, 0x07, 0x06,  // 0..6: four 16-bit fields
        0x0B, 0x0A, 0x09, 0x08, 0x0F, 0x0E, 0x0D, 0x0C,  // 8, 12: limits
        0x10, 0x11,                                      // 16, 17: flags, M code mode
        0x13, 0x12, 0x15, 0x14, 0x17, 0x16, 0x19, 0x18,  // 18..24: four 16-bit fields
        0x1A, 0x1B,                                      // 26, 27: origin method, direction
        0x1D, 0x1C, 0x1F, 0x1E, 0x21, 0x20, 0x23, 0x22,  // 28..34: four 16-bit fields
        0x27, 0x26, 0x25, 0x24, 0x2B, 0x2A, 0x29, 0x28,  // 36, 40
        0x2F, 0x2E, 0x2D, 0x2C, 0x33, 0x32, 0x31, 0x30,  // 44, 48
        0x37, 0x36, 0x35, 0x34, 0x3B, 0x3A, 0x39, 0x38,  // 52, 56
        0x3F, 0x3E, 0x3D, 0x3C,                          // 60
    };
    EXPECT_THAT(image, ElementsAreArray(expected));
}

TEST(ParameterImage, UnpackIsTheExactInverse) {
    const AxisParameters original = numberedParameters();
    // The target starts from the defaults, not from zeros or a copy of the original, so a field
    // that unpacking skipped would keep its default and fail the byte comparison.
    AxisParameters restored = defaultParameters();
    unpackParameters(packParameters(original), restored);
    EXPECT_EQ(std::memcmp(&restored, &original, sizeof original), 0);
}

// The address is a sign byte followed by a 24-bit magnitude: -100 is sign 0x01 and magnitude
// 0x000064, so 0x01000064. Two's complement would have started with 0xFF instead.
TEST(ParameterImage, NegativeOriginAddressStartsWithTheSignByte) {
    AxisParameters p = defaultParameters();
    p.originAddress = encodeSignMagnitude24(-100);
    const ParameterImage image = packParameters(p);
    EXPECT_THAT(std::vector<std::uint8_t>(image.begin() + 36, image.begin() + 40),
                ElementsAre(0x01, 0x00, 0x00, 0x64));
}

TEST(ParameterImage, ValuesOutsideTheEditorsRangesAreStoredAsReceived) {
    ParameterImage image = packParameters(defaultParameters());
    image[17] = 9;     // M code mode beyond 0..2
    image[20] = 0x75;  // speed limit 30000
    image[21] = 0x30;
    // This replaces just the top byte of the big-endian upper limit. The three below it keep their
    // default FF 7F FF, so the field must read back as 0x02FF7FFF with the extra bit still in it.
    image[8] = 0x02;  // upper limit with bit 25 set
    AxisParameters p{};
    unpackParameters(image, p);
    EXPECT_EQ(p.mCodeMode, 9);
    EXPECT_EQ(p.speedLimit, 30000);
    EXPECT_EQ(p.upperLimit, 0x02FF7FFFu);
}

// One step with a distinct value in every field that is packed. The two flags combine to 0xA0, and
// the dwell of 250 is 0x00FA, so its image shows a zero high byte before 0xFA. The reserved bytes
// stay zero here; tests that watch them set them afterwards.
PositionStep workedStep() {
    PositionStep step{};
    step.flags = kStepIncremental | kStepValid;
    step.mode = 1;  // repeat
    step.address = encodeSignMagnitude24(-100);
    step.mCode = 7;
    step.speedNumber = 3;
    step.dwell = 250;
    return step;
}

TEST(PositionImage, WorkedStepGivesItsTenBytes) {
    PositionTable table{};
    table[0] = workedStep();
    const PositionImage image = packPositionTable(table);
    EXPECT_THAT(std::vector<std::uint8_t>(image.begin(), image.begin() + 10),
                ElementsAre(0xA0, 0x01, 0x01, 0x00, 0x00, 0x64, 0x07, 0x03, 0x00, 0xFA));
    // The other steps are zero in the table and must be zero in the image, which also shows that
    // the first step does not spill past its ten bytes.
    EXPECT_THAT(std::vector<std::uint8_t>(image.begin() + 10, image.end()), Each(0x00));
}

TEST(PositionImage, StepsSitTenBytesApartAndSkipTheReservedBytes) {
    PositionTable table{};
    for (std::size_t n = 0; n < table.size(); ++n) {
        std::array<std::uint8_t, 12> bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // Byte i of step n is n + 16 * i, kept to eight bits. For step 1 the memory holds 01
            // 11 21 31 41 51 61 71 81 91 A1 B1, and the image must hold 01 11 71 61 51 41 81 91 B1
            // A1: bytes 2 and 3 are gone, the address and the dwell are reversed.
            bytes[i] = static_cast<std::uint8_t>(n + i * 16);
        }
        std::memcpy(&table[n], bytes.data(), bytes.size());
    }
    const PositionImage image = packPositionTable(table);
    // The first two steps prove the spacing, the middle and last ones that it holds to the end:
    // step 299 starts at 2990.
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{150}, std::size_t{299}}) {
        const auto b = [n](std::size_t i) { return static_cast<std::uint8_t>(n + i * 16); };
        EXPECT_THAT(std::vector<std::uint8_t>(image.begin() + 10 * n, image.begin() + 10 * n + 10),
                    ElementsAre(b(0), b(1), b(7), b(6), b(5), b(4), b(8), b(9), b(11), b(10)))
            << "step " << n;
    }
}

TEST(PositionImage, UnpackWritesAllStepsAndKeepsReservedBytes) {
    PositionTable original{};
    for (std::size_t n = 0; n < original.size(); ++n) {
        original[n] = workedStep();
        // The M code wraps after 255, so step 256 repeats step 0. The dwell does not: it reaches
        // 897 at step 299 and tells every step from the others.
        original[n].mCode = static_cast<std::uint8_t>(n);
        original[n].dwell = static_cast<std::uint16_t>(n * 3);
    }
    original[299].mode = 9;  // outside the editor's modes: stored unchanged

    PositionTable restored{};
    for (PositionStep& step : restored) {
        // The image has no room for the reserved bytes, so unpacking can only leave what the
        // target already held. The marks here differ from the zeros in the original, and the flags
        // of 0xFF must be overwritten.
        step.reserved = {0xAB, 0xCD};
        step.flags = 0xFF;
    }
    unpackPositionTable(packPositionTable(original), restored);
    for (std::size_t n = 0; n < restored.size(); ++n) {
        const PositionStep& r = restored[n];
        const PositionStep& o = original[n];
        ASSERT_EQ(r.flags, o.flags) << n;
        ASSERT_EQ(r.mode, o.mode) << n;
        ASSERT_EQ(r.address, o.address) << n;
        ASSERT_EQ(r.mCode, o.mCode) << n;
        ASSERT_EQ(r.speedNumber, o.speedNumber) << n;
        ASSERT_EQ(r.dwell, o.dwell) << n;
        ASSERT_EQ(r.reserved, (std::array<std::uint8_t, 2>{0xAB, 0xCD})) << n;
    }
    EXPECT_EQ(restored[299].mode, 9);
}

// Entry n occupies bytes 2n and 2n + 1, so entry 127 ends the image at 254 and 255. 20000 is
// 0x4E20 and gives 4E 20.
TEST(SpeedImage, EntriesAreBigEndianAtTwiceTheirNumber) {
    SpeedTable speeds{};
    speeds[0] = 20000;
    speeds[1] = 0x0102;
    speeds[127] = 0xA1B2;
    const SpeedImage image = packSpeedTable(speeds);
    EXPECT_THAT(std::vector<std::uint8_t>(image.begin(), image.begin() + 4),
                ElementsAre(0x4E, 0x20, 0x01, 0x02));
    EXPECT_EQ(image[254], 0xA1);
    EXPECT_EQ(image[255], 0xB2);
    EXPECT_THAT(std::vector<std::uint8_t>(image.begin() + 4, image.begin() + 254), Each(0x00));
}

TEST(SpeedImage, UnpackRestoresEveryEntryIncludingOutOfRangeSpeeds) {
    SpeedTable original{};
    for (std::size_t n = 0; n < original.size(); ++n) {
        // The values rise by 157 from 1 to 19940 at entry 127, so no two are equal and none is 7,
        // the filler that a skipped entry would keep.
        original[n] = static_cast<std::uint16_t>(n * 157 + 1);
    }
    original[5] = 30000;
    original[6] = 0xFFFF;
    SpeedTable restored{};
    restored.fill(7);
    unpackSpeedTable(packSpeedTable(original), restored);
    EXPECT_EQ(restored, original);
}

TEST(Defaults, ResetSetsBothAxesAndTouchesNothingElse) {
    AxisDataSet data{};
    data.params(Axis::X).zone1End = 77;
    data.params(Axis::Y).accelerationTime = 1;
    data.steps(Axis::Y)[4].mCode = 9;
    data.speeds[3] = 500;
    resetParameters(data);
    // The axes are compared through their packed images, which covers all packed fields at once.
    // Both started as zeros with one odd value each, so neither could match without the reset.
    const ParameterImage defaults = packParameters(defaultParameters());
    EXPECT_EQ(packParameters(data.params(Axis::X)), defaults);
    EXPECT_EQ(packParameters(data.params(Axis::Y)), defaults);
    EXPECT_EQ(data.steps(Axis::Y)[4].mCode, 9);
    EXPECT_EQ(data.speeds[3], 500);
}

TEST(Defaults, ClearingTablesZeroesStepsAndSpeedsButNotParameters) {
    AxisDataSet data = makeDefaultDataSet();
    for (PositionTable& table : data.positions) {
        for (PositionStep& step : table) {
            step = workedStep();
            step.reserved = {0x11, 0x22};
        }
    }
    data.speeds.fill(1234);
    // A mark among the parameters: it would be lost if either clearing function reached beyond its
    // own tables.
    data.params(Axis::Y).biasSpeed = 42;

    clearPositionTables(data);
    clearSpeedTable(data);

    for (const PositionTable& table : data.positions) {
        for (const PositionStep& step : table) {
            ASSERT_EQ(step.flags, 0);
            ASSERT_EQ(step.mode, 0);
            ASSERT_EQ(step.address, 0u);
            ASSERT_EQ(step.mCode, 0);
            ASSERT_EQ(step.speedNumber, 0);
            ASSERT_EQ(step.dwell, 0);
            ASSERT_EQ(step.reserved, (std::array<std::uint8_t, 2>{0x11, 0x22}));  // bytes 2..3 not cleared
        }
    }
    EXPECT_THAT(data.speeds, Each(0));
    EXPECT_EQ(data.params(Axis::Y).biasSpeed, 42);
}

struct FlagsCase {
    std::uint8_t flags;
    StepFlags expected;
};

class SplitStepFlags : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(SplitStepFlags, YieldsOverrideIncrementalEndValid) {
    const StepFlags got = splitStepFlags(GetParam().flags);
    const StepFlags& want = GetParam().expected;
    EXPECT_EQ(got.overrideEnabled, want.overrideEnabled);
    EXPECT_EQ(got.incremental, want.incremental);
    EXPECT_EQ(got.end, want.end);
    EXPECT_EQ(got.valid, want.valid);
}

// Each of the upper four bits is tried alone, in the order of the result's members, then in
// combination: 0xA0 is 0x80 and 0x20, so valid and incremental.
INSTANTIATE_TEST_SUITE_P(Bits, SplitStepFlags,
                         ::testing::Values(FlagsCase{0x00, {0, 0, 0, 0}}, FlagsCase{0x10, {1, 0, 0, 0}},
                                           FlagsCase{0x20, {0, 1, 0, 0}}, FlagsCase{0x40, {0, 0, 1, 0}},
                                           FlagsCase{0x80, {0, 0, 0, 1}}, FlagsCase{0xA0, {0, 1, 0, 1}},
                                           FlagsCase{0x0F, {0, 0, 0, 0}},  // low bits are not flags
                                           FlagsCase{0xFF, {1, 1, 1, 1}}));

}  // namespace
}  // namespace axiora
