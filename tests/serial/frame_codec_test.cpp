// The character codec: hex text both ways, the block check, value to digits and the command headers.
// Every destination is sized exactly (or with a marked spare), so a write or read past it shows.
#include "serial/frame_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace axiora {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs the codec over tables of inputs and expected results, printing a case's description when it
// fails. Two small helpers turn characters into bytes and back, so frames can be written and
// compared as text. The codec writes into buffers the caller has sized, and the tests pin down
// what happens when one is too small: hex text stops at whole bytes, a number loses its high
// digits, and a header is not written at all.
Bytes bytesOf(std::string_view characters) {
    return Bytes(characters.begin(), characters.end());
}
std::string textOf(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

struct EncodeCase {
    Bytes source;
    std::string digits;
};

TEST(HexEncode, WritesUppercaseDigitsHighNibbleFirst) {
    const std::vector<EncodeCase> cases{
        {{0x00, 0xAB, 0xFF}, "00ABFF"},
        {{0x4E, 0x20}, "4E20"},
        {{0x0F, 0xF0, 0x5A, 0xA5}, "0FF05AA5"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        // Two digits per byte is the exact size needed; an empty source makes an empty
        // destination, which must be accepted.
        Bytes destination(2 * c.source.size());
        HexEncode(destination, c.source);
        EXPECT_EQ(textOf(destination), c.digits);
    }
}

TEST(HexEncode, ShortDestinationGetsOnlyWholeBytes) {
    const Bytes source{0x12, 0x34, 0x56};
    // Five characters hold two pairs. The third byte would need a sixth, so it is left out whole
    // and the marker stays.
    Bytes destination(5, '#');
    HexEncode(destination, source);
    EXPECT_EQ(textOf(destination), "1234#");
}

struct DecodeCase {
    std::string characters;
    std::uint8_t value;
    const char* why;
};

TEST(HexDecode, FollowsTheReceiveRuleWithoutValidation) {
    // Characters up to 9 are worth their code minus 48, those above it their code minus 55, and
    // the result is high * 16 + low cut to 8 bits. So G is 71 - 55 = 16 and GG gives 272, or 0x10;
    // the slash is 47 - 48 = -1 and /0 gives -16, or 0xF0.
    const std::vector<DecodeCase> cases{
        {"1F", 0x1F, "plain digits"},
        {"A0", 0xA0, "uppercase letter"},
        {"FF", 0xFF, "top value"},
        {"0a", 0x2A, "lowercase a is worth 49, not 10"},
        {"ff", 0x1F, "47 * 16 + 47 truncated to 8 bits"},
        {"GG", 0x10, "G is worth 16"},
        {"9:", 0x93, "a colon is above 9, worth 3"},
        {"/0", 0xF0, "a slash is worth -1"},
        {" 0", 0x00, "a blank is worth -16"},
    };
    for (const auto& c : cases) {
        const Bytes source = bytesOf(c.characters);
        Bytes destination(1);
        HexDecode(destination, source);
        EXPECT_EQ(destination[0], c.value) << c.characters << ": " << c.why;
    }
}

TEST(HexDecode, UndoesHexEncodeForEveryByte) {
    // The round trip holds because the encoder writes uppercase letters, which the decoder maps
    // back to 10 to 15; lowercase ones would not survive it.
    Bytes all(256);
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = static_cast<std::uint8_t>(i);
    }
    Bytes digits(512);
    HexEncode(digits, all);
    Bytes back(256);
    HexDecode(back, digits);
    EXPECT_EQ(back, all);
}

TEST(HexDecode, ShortSourceLeavesTheRestUntouched) {
    const Bytes source = bytesOf("12345");  // two whole pairs and a lone character
    // The marker 0xEE shows that the lone character is dropped and not decoded as half a byte.
    Bytes destination(3, 0xEE);
    HexDecode(destination, source);
    EXPECT_EQ(destination, (Bytes{0x12, 0x34, 0xEE}));
}

struct CheckCase {
    Bytes covered;
    std::string bcc;
    const char* what;
};

TEST(BlockCheck, WritesTheLowByteOfTheSumAsTwoDigits) {
    // For the slot scan, r and R give 0x72 + 0x52 = 0xC4 and the eight digits 0x189, together
    // 0x24D, so the check is 4D.
    const std::vector<CheckCase> cases{
        {bytesOf("j"), "6A", "CPU identification"},
        {bytesOf("rR00000018"), "4D", "slot scan"},
        {{0x11, 'F', 'D', 'A', 'A', '0', '2'}, "7F", "direct identification body, sum 0x17F"},
        {{}, "00", "empty range"},
        {{0xFF, 0x02}, "01", "sum wraps at 256"},
        {{0x80, 0x80}, "00", "sum of exactly 256"},
    };
    for (const auto& c : cases) {
        Bytes destination(2);
        BlockCheck(destination, c.covered);
        EXPECT_EQ(textOf(destination), c.bcc) << c.what;
    }
    // BlockSum gives as a number the same byte that BlockCheck writes as digits.
    EXPECT_EQ(BlockSum(bytesOf("rR00000018")), 0x4D);
}

struct DigitsCase {
    std::uint32_t value;
    int k;
    std::string digits;
    const char* what;
};

TEST(HexDigits, WritesTheLastKOfTheEightDigits) {
    // The value is taken as eight hex digits and the last k are kept: 12 is 0000000C, so k = 2
    // gives 0C. A value too wide for k is cut without any sign of it.
    const std::vector<DigitsCase> cases{
        {299, 3, "12B", "a step number"},
        {20000, 4, "4E20", "a speed"},
        {0x01000064, 8, "01000064", "-100 in sign-magnitude 24"},
        {12, 2, "0C", "override with a leading zero"},
        {0x12345678, 2, "78", "a wider value loses its high digits"},
        {0x12345678, 3, "678", "three digits of a wide value"},
        {0xFFFFFFFF, 8, "FFFFFFFF", "all eight digits"},
        {0, 4, "0000", "zero keeps its width"},
    };
    for (const auto& c : cases) {
        Bytes destination(static_cast<std::size_t>(c.k));
        HexDigits(c.value, c.k, destination);
        EXPECT_EQ(textOf(destination), c.digits) << c.what;
    }
}

TEST(HexDigits, WritesNoTerminatorAndNothingPastItsDestination) {
    Bytes destination(6, '#');
    HexDigits(0xABC, 3, destination);
    EXPECT_EQ(textOf(destination), "ABC###");

    // The cut keeps the low digits, so the result is 34 and not 12, just as if k had been 2.
    Bytes small(2, '#');
    HexDigits(0x1234, 4, small);  // four asked, two fit: k is cut to the destination
    EXPECT_EQ(textOf(small), "34");
}

TEST(CommandHeaders, CpuHeaderFillsPositionsZeroToEleven) {
    Bytes header(12);
    CpuCommandHeader(header, 3, Axis::Y, "B4");
    EXPECT_EQ(header, (Bytes{0x02, '%', 'C', '0', '0', '0', '3', '0', 'D', 'Y', 'B', '4'}));

    // The slot is a single hex digit at position 6, so 11 becomes B. The same buffer is filled
    // again, which shows that the axis and the command are replaced too. The comparison skips the
    // control character at position 0.
    CpuCommandHeader(header, 11, Axis::X, "A2");
    EXPECT_EQ(textOf(header).substr(1), "%C000B0DXA2");
}

TEST(CommandHeaders, DirectHeaderFillsPositionsZeroToFour) {
    Bytes header(5);
    DirectCommandHeader(header, Axis::Y, "B4");
    EXPECT_EQ(header, (Bytes{0x05, 0x13, 'Y', 'B', '4'}));
}

TEST(CommandHeaders, TooSmallDestinationIsLeftAlone) {
    // Each buffer is one byte short of its header, 11 for 12 and 4 for 5. Nothing may be written
    // then, not even the part that would fit.
    Bytes cpu(11, '#');
    CpuCommandHeader(cpu, 0, Axis::X, "B4");
    EXPECT_EQ(textOf(cpu), std::string(11, '#'));
    Bytes direct(4, '#');
    DirectCommandHeader(direct, Axis::X, "B4");
    EXPECT_EQ(textOf(direct), std::string(4, '#'));
}

}  // namespace
}  // namespace axiora
