// The data set's bytes are the file layout: each record and field at its offset, little-endian.
#include "data/axis_data_set.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/sign_magnitude.h"

namespace axiora {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

// Returns a copy of the bytes, so that a failed comparison prints the values themselves. Nothing
// checks the range: offset + length must stay within the data set.
std::vector<std::uint8_t> slice(const AxisDataSet& data, std::size_t offset, std::size_t length) {
    const auto bytes = dataSetBytes(data);
    return {bytes.begin() + static_cast<std::ptrdiff_t>(offset),
            bytes.begin() + static_cast<std::ptrdiff_t>(offset + length)};
}

// Only the first 22 bytes of the X block are pinned by value; the rest of its 64 bytes are just
// compared with Y's. The pairs are little-endian: 0x64 0x00 is 100 and 0x20 0x4E is 20000.
TEST(AxisDataSet, DefaultsInFileOrder) {
    const AxisDataSet data = makeDefaultDataSet();
    const std::vector<std::uint8_t> head{0x64, 0x00, 0x64, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x7F, 0xFF,
                                         0x00, 0xFF, 0x7F, 0xFF, 0x01, 0x00, 0x02, 0x05, 0x00, 0x20, 0x4E};
    EXPECT_EQ(slice(data, 0, head.size()), head);
    EXPECT_EQ(slice(data, 64, 64), slice(data, 0, 64)) << "Y parameters start at 64 with the same defaults";
    EXPECT_THAT(slice(data, 128, kDataSetSize - 128), Each(0x00)) << "position and speed tables start empty";
}

// The setter is a plain function pointer, so the lambdas in the table cannot capture anything.
struct Placement {
    const char* what;
    void (*set)(AxisDataSet&);
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
};

class FieldPlacement : public ::testing::TestWithParam<Placement> {};

TEST_P(FieldPlacement, LandsAtItsFileOffsetLittleEndian) {
    // Starting from all zeros means that any non-zero byte found later was put there by the
    // setter.
    AxisDataSet data{};
    GetParam().set(data);
    EXPECT_EQ(slice(data, GetParam().offset, GetParam().bytes.size()), GetParam().bytes);
    // and nowhere else
    std::size_t nonZero = 0;
    // The slice already matched, so equal counts prove that no non-zero byte lies outside it. X
    // zone 3 end, for example, expects two: 0x02 and 0x01.
    for (std::uint8_t b : dataSetBytes(data)) {
        nonZero += b != 0 ? 1 : 0;
    }
    std::size_t expectedNonZero = 0;
    for (std::uint8_t b : GetParam().bytes) {
        expectedNonZero += b != 0 ? 1 : 0;
    }
    EXPECT_EQ(nonZero, expectedNonZero);
}

// The offsets are written out from the layout, not taken from offsetof, so a moved field fails.
// Each axis has 300 steps of 12 bytes: X step 299 dwell sits at 128 + 3588 + 10 = 3726, the last
// two bytes before Y's table at 3728.
INSTANTIATE_TEST_SUITE_P(
    Layout, FieldPlacement,
    ::testing::Values(
        Placement{"X zone 3 end",
                  [](AxisDataSet& d) { d.params(Axis::X).zone3End = encodeSignMagnitude24(-2); },
                  60,
                  {0x02, 0x00, 0x00, 0x01}},
        Placement{"Y acceleration",
                  [](AxisDataSet& d) { d.params(Axis::Y).accelerationTime = 0x1234; },
                  64,
                  {0x34, 0x12}},
        Placement{"Y origin compensation",
                  [](AxisDataSet& d) { d.params(Axis::Y).originCompensation = encodeSignMagnitude16(-999); },
                  64 + 28,
                  {0xE7, 0x83}},
        Placement{"X step 0 address",
                  [](AxisDataSet& d) { d.steps(Axis::X)[0].address = 0x00A1B2C3; },
                  128 + 4,
                  {0xC3, 0xB2, 0xA1, 0x00}},
        Placement{"X step 299 dwell",
                  [](AxisDataSet& d) { d.steps(Axis::X)[299].dwell = 999; },
                  128 + 299 * 12 + 10,
                  {0xE7, 0x03}},
        Placement{
            "Y step 0 flags", [](AxisDataSet& d) { d.steps(Axis::Y)[0].flags = kStepValid; }, 3728, {0x80}},
        Placement{"Y step 299 speed number",
                  [](AxisDataSet& d) { d.steps(Axis::Y)[299].speedNumber = 127; },
                  3728 + 299 * 12 + 9,
                  {0x7F}},
        Placement{"speed 0", [](AxisDataSet& d) { d.speeds[0] = 20000; }, 7328, {0x20, 0x4E}},
        Placement{"speed 127", [](AxisDataSet& d) { d.speeds[127] = 0xBEEF; }, 7582, {0xEF, 0xBE}}),
    [](const ::testing::TestParamInfo<Placement>& caseInfo) {
        // GoogleTest does not accept spaces in test names, so only letters and digits are kept: "X
        // zone 3 end" becomes "Xzone3end". The names must still differ after that.
        std::string name;
        for (const char* c = caseInfo.param.what; *c != '\0'; ++c) {
            if ((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9')) {
                name += *c;
            }
        }
        return name;
    });

}  // namespace
}  // namespace axiora
