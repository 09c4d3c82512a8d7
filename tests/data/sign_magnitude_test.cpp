// The two sign-magnitude codings at their boundaries, both ways.
#include "data/sign_magnitude.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace axiora {
namespace {

struct Case24 {
    std::int32_t value;
    std::uint32_t field;
};

class SignMagnitude24RoundTrip : public ::testing::TestWithParam<Case24> {};

TEST_P(SignMagnitude24RoundTrip, EncodesAndDecodes) {
    const Case24 c = GetParam();
    EXPECT_EQ(encodeSignMagnitude24(c.value), c.field);
    EXPECT_EQ(decodeSignMagnitude24(c.field), c.value);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, SignMagnitude24RoundTrip,
                         ::testing::Values(Case24{0, 0x00000000u}, Case24{1, 0x00000001u},
                                           Case24{-1, 0x01000001u}, Case24{100, 0x00000064u},
                                           Case24{-100, 0x01000064u}, Case24{kMaxAddress, 0x00FF7FFFu},
                                           Case24{-kMaxAddress, 0x01FF7FFFu}));

struct Decode24 {
    std::uint32_t field;
    std::int32_t value;
};

class SignMagnitude24Decode : public ::testing::TestWithParam<Decode24> {};

TEST_P(SignMagnitude24Decode, DecodesFieldsTheProgramNeverWrites) {
    EXPECT_EQ(decodeSignMagnitude24(GetParam().field), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SignMagnitude24Decode,
    ::testing::Values(Decode24{0x01000000u, 0},          // negative zero
                      Decode24{0x02000005u, 33554437},   // bit 24 clear: the whole field, unmasked
                      Decode24{0x01FFFFFFu, -16777215},  // bit 24 set: bits 25..31 ignored, magnitude 24 bits
                      Decode24{0xFF000002u, -2},         // bit 24 set with high garbage
                      Decode24{0x00FFFFFFu, 16777215}));  // full 24-bit magnitude, positive

TEST(SignMagnitude24, MostNegativeValueDoesNotOverflow) {
    // Out of the program's range, but the coding must not trip over it (sanitizer build).
    EXPECT_EQ(encodeSignMagnitude24(std::numeric_limits<std::int32_t>::min()), 0x81000000u);
}

struct Case16 {
    std::int32_t value;
    std::uint16_t field;
};

class SignMagnitude16RoundTrip : public ::testing::TestWithParam<Case16> {};

TEST_P(SignMagnitude16RoundTrip, EncodesAndDecodes) {
    const Case16 c = GetParam();
    EXPECT_EQ(encodeSignMagnitude16(c.value), c.field);
    EXPECT_EQ(decodeSignMagnitude16(c.field), c.value);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, SignMagnitude16RoundTrip,
                         ::testing::Values(Case16{0, 0x0000}, Case16{1, 0x0001}, Case16{-1, 0x8001},
                                           Case16{999, 0x03E7}, Case16{-999, 0x83E7}, Case16{32767, 0x7FFF},
                                           Case16{-32767, 0xFFFF}));

TEST(SignMagnitude16, NegativeZeroDecodesToZero) {
    EXPECT_EQ(decodeSignMagnitude16(0x8000), 0);
}

TEST(SignMagnitude16, EncodesOnTheLowSixteenBits) {
    // 70000 = 0x11170: only the low 16 bits count, for either sign.
    EXPECT_EQ(encodeSignMagnitude16(70000), 0x1170);
    EXPECT_EQ(encodeSignMagnitude16(-70000), 0x9170);
}

}  // namespace
}  // namespace axiora
