// Module error code to text: every range edge of the table, the fallback, the M90-PX2 adjustment and
// the texts themselves.
#include <gtest/gtest.h>

#include <string>

#include "monitor/error_texts.h"

namespace axiora {
namespace {

// Checks the way from a module error code to its text, which has two steps: code to index, then
// index to string. One test rebuilds the whole index table from the runs below and compares it for
// the 256 codes a byte can hold; others sample texts by code or by index. errorTextIndex may
// rewrite the code variable it is given, so the tests hand it a local and, where the M90-PX2 mark
// matters, check the value left there.
struct RangeCase {
    int first;
    int last;
    int firstIndex;  // index of `first`; the run counts up from it
};

// Every listed run, with the codes just outside it falling to "Undefined Error!" unless a neighbour
// run takes them.
constexpr RangeCase kRuns[] = {
    {0, 0, 0},      {17, 28, 1},    {36, 39, 13},   {40, 40, 59},   {46, 50, 17},
    {56, 60, 22},   {61, 61, 63},   {66, 69, 27},   {70, 70, 61},   {76, 77, 31},
    {86, 89, 33},   {96, 98, 37},   {99, 99, 60},   {106, 107, 40}, {115, 118, 42},
    {119, 119, 45}, {126, 127, 43}, {136, 138, 45}, {146, 161, 48},
};

// Each slot starts at the fallback and the runs then overwrite theirs, so a code in a gap, such as
// 29, expects kUndefinedErrorIndex. Different codes may share an index: 118 gives 42 + 3 = 45, and
// so do 119 and 136.
TEST(ErrorTextsTest, EveryCodeGetsTheIndexOfItsRunOrTheFallback) {
    int expected[256];
    for (int& e : expected) {
        e = kUndefinedErrorIndex;
    }
    for (const RangeCase& run : kRuns) {
        for (int code = run.first; code <= run.last; ++code) {
            expected[code] = run.firstIndex + (code - run.first);
        }
    }
    for (int code = 0; code < 256; ++code) {
        EXPECT_EQ(errorTextIndexOfCode(static_cast<std::uint8_t>(code)), expected[code]) << "code " << code;
    }
}

std::string textOfCode(std::uint8_t code, bool m90Px2 = false) {
    std::uint8_t stored = code;
    return std::string(text(errorText(errorTextIndex(stored, m90Px2))));
}

TEST(ErrorTextsTest, TextsOfTheNotedCodes) {
    EXPECT_EQ(textOfCode(0), "Normally operating.");
    EXPECT_EQ(textOfCode(22), "hardware limit(lowest) switch signal is detected");
    EXPECT_EQ(textOfCode(23), "hardware limit(lowest) switch signal is detected");
    EXPECT_EQ(textOfCode(118), "An error occurred at the slave axis");
    EXPECT_EQ(textOfCode(119), "An error occurred at the slave axis");
    EXPECT_EQ(textOfCode(137), "485 communication error");
    EXPECT_EQ(textOfCode(161),
              "Can not execute Command NM under continuous operation mode when direction changes.");
    // 16 and 29 sit on either side of the run 17 to 28, 162 follows the last run, and 255 is the
    // highest code a byte can hold.
    for (int code : {1, 16, 29, 162, 200, 255}) {
        EXPECT_EQ(textOfCode(static_cast<std::uint8_t>(code)), "Undefined Error!") << "code " << code;
    }
}

// Trailing spaces and the spelling "Adress" are part of the expected texts. The runs use indexes
// up to 63, so -1 and 64 lie just outside and get the fallback text.
TEST(ErrorTextsTest, TheStringTableHoldsTheTextsInIndexOrder) {
    EXPECT_EQ(text(errorText(10)), "Invalid operation mode ");
    EXPECT_EQ(text(errorText(23)),
              "Repetitive operation or speed override command is executed in the constant or positioning "
              "constant speed operation mode.  Or a speed change command is executed in the repetitive, "
              "constant speed, or positioning constant speed operation mode.");
    EXPECT_EQ(text(errorText(51)), "start reference ");
    EXPECT_EQ(text(errorText(61)), "Position Adress value of Constant Speed Mode(Position)is too small");
    EXPECT_EQ(text(errorText(62)), "Undefined Error!");
    EXPECT_EQ(text(errorText(-1)), "Undefined Error!");
    EXPECT_EQ(text(errorText(64)), "Undefined Error!");
}

TEST(ErrorTextsTest, AnM90Px2CodeIsMovedUpAndKept) {
    struct Case {
        std::uint8_t reported;
        std::uint8_t stored;
        const char* text;
    };
    // The shift is 16 in 8-bit arithmetic: 240 + 16 = 256 wraps to 0, and 255 + 16 = 271 wraps to
    // 15. A reported 0 stays 0; moved to 16, a healthy module would show "Undefined Error!".
    const Case cases[] = {
        {1, 17, "An hardware error of positioning module"},
        {0, 0, "Normally operating."},
        {240, 0, "Normally operating."},
        {255, 15, "Undefined Error!"},
    };
    for (const Case& c : cases) {
        std::uint8_t stored = c.reported;
        const int index = errorTextIndex(stored, true);
        EXPECT_EQ(stored, c.stored) << "reported " << int{c.reported};
        EXPECT_EQ(text(errorText(index)), c.text) << "reported " << int{c.reported};
    }
}

// The counterpart of the first case above: the same code 1 keeps its value and has no text of its
// own when the mark is off.
TEST(ErrorTextsTest, WithoutTheMarkTheStoredCodeIsUntouched) {
    std::uint8_t stored = 1;
    EXPECT_EQ(errorTextIndex(stored, false), kUndefinedErrorIndex);
    EXPECT_EQ(stored, 1);
}

}  // namespace
}  // namespace axiora
