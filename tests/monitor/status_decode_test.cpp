// The 17 status bytes read from a reply and their multi-byte values on each access path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor/status_decode.h"
#include "support/scripted_port.h"

namespace axiora {
namespace {

using test::bytesOf;

// Feeds hand-made status arrays and scripted replies to the decoders and compares the results with
// literal values. The table cases place a field's bytes in an otherwise zero status and read the
// same bytes through both access paths, so a mix-up of byte order or sign form gives a wrong
// number on at least one of them. The later tests start from a whole reply and check where its hex
// digits begin.
AxisStatus statusWith(std::size_t at, const std::vector<std::uint8_t>& bytes) {
    AxisStatus status{};
    std::size_t i = at;
    for (std::uint8_t b : bytes) {
        status[i++] = b;
    }
    return status;
}

// One run of bytes at offset `at`, with the value expected from it on each path.
struct FieldCase {
    const char* name;
    std::size_t at;
    std::vector<std::uint8_t> bytes;
    std::int64_t direct;
    std::int64_t viaCpu;
};

class StatusFieldTest : public testing::TestWithParam<FieldCase> {};

TEST_P(StatusFieldTest, ReadsTheFieldInThePathsOrderAndForm) {
    const FieldCase& c = GetParam();
    const AxisStatus status = statusWith(c.at, c.bytes);
    auto value = [&](AccessPath path) -> std::int64_t {
        // The offset picks the decoder: 8 is the speed, 10 the step number, and the remaining
        // cases, at 12, are positions.
        switch (c.at) {
            case 8:
                return statusSpeed(status, path);
            case 10:
                return statusStepNumber(status, path);
            default:
                return statusPosition(status, path);
        }
    };
    EXPECT_EQ(value(AccessPath::Direct), c.direct);
    EXPECT_EQ(value(AccessPath::ViaCpu), c.viaCpu);
}

// The bytes 01 02 give 0x0102 = 258 directly and 0x0201 = 513 via the CPU.
INSTANTIATE_TEST_SUITE_P(
    GoldenBytes, StatusFieldTest,
    testing::Values(
        // Direct: sign-magnitude 24, big-endian. Via the CPU: two's complement, little-endian.
        FieldCase{"PositionMinusFiveDirect", 12, {0x01, 0x00, 0x00, 0x05}, -5, 0x05000001},
        FieldCase{"PositionFiveDirect", 12, {0x00, 0x00, 0x00, 0x05}, 5, 0x05000000},
        // Direct, bit 24 is set: the negative of the low 24 bits.
        FieldCase{"PositionMinusFiveViaCpu", 12, {0xFB, 0xFF, 0xFF, 0xFF}, -0xFFFFFF, -5},
        // Without bit 24 the whole field counts, the high byte included.
        FieldCase{"PositionHighByteDirect", 12, {0x02, 0x00, 0x00, 0x07}, 0x02000007, 0x07000002},
        FieldCase{"SpeedBytes0102", 8, {0x01, 0x02}, 258, 513},
        FieldCase{"SpeedFullRange", 8, {0xFF, 0xFE}, 65534, 65279},
        FieldCase{"StepNumber300", 10, {0x01, 0x2C}, 300, 0x2C01}),
    [](const testing::TestParamInfo<FieldCase>& p) { return std::string(p.param.name); });

TEST(StatusDecodeTest, DirectReplyCarriesTheDigitsFromByteOne) {
    // ACK, 34 digits, two bytes that are not read.
    const auto reply = bytesOf(
        "\x06"
        "0102030405060708090A0B0C0D0E0F1011"
        "ZZ");
    const AxisStatus status = decodeStatusReply(reply, AccessPath::Direct);
    // The digit pairs run from 01 to 11 in hex, so byte i must be i + 1, and byte 16 is 0x11 = 17.
    for (std::size_t i = 0; i < kStatusBytes; ++i) {
        EXPECT_EQ(status[i], i + 1) << "byte " << i;
    }
}

TEST(StatusDecodeTest, ViaCpuReplyCarriesTheDigitsFromByteTwo) {
    const auto reply = bytesOf(
        "\x06"
        "0"
        "A0B1C2D3E4F5061728394A5B6C7D8E9FAB"
        "00\x04");
    // The extra "0" shifts the digits by one: reading from byte one would give 0x0A for status[0]
    // instead of 0xA0.
    const AxisStatus status = decodeStatusReply(reply, AccessPath::ViaCpu);
    EXPECT_EQ(status[0], 0xA0);
    EXPECT_EQ(status[7], 0x17);
    EXPECT_EQ(status[16], 0xAB);
    EXPECT_EQ(statusMCode(status), 0xF5);
    EXPECT_EQ(statusErrorCode(status), 0x17);
}

TEST(StatusDecodeTest, DigitsMissingFromAShortReplyDecodeAsZero) {
    const auto reply = bytesOf(
        "\x06"
        "0"
        "FFEE");
    const AxisStatus status = decodeStatusReply(reply, AccessPath::ViaCpu);
    EXPECT_EQ(status[0], 0xFF);
    EXPECT_EQ(status[1], 0xEE);
    // Two digit pairs fill bytes 0 and 1; the other fifteen must be zero.
    for (std::size_t i = 2; i < kStatusBytes; ++i) {
        EXPECT_EQ(status[i], 0) << "byte " << i;
    }
}

}  // namespace
}  // namespace axiora
