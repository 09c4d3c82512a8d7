// The texts of a grid outside its window: choice lists, header captions, tab-separated ranges, and
// the numbers the text cells hold.
#include "editors/grid_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editors/grid_cell_number.h"

namespace axiora {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A line break closes an item and does not open another, so the final break adds no empty choice.
// An item without a closing break, such as the "b" of "a\r\nb", still counts, and an empty text
// gives an empty list, not a list of one empty item.
TEST(ChoiceList, LinesEndInNewlineWithOrWithoutCarriageReturn) {
    EXPECT_THAT(splitChoiceList("abs\ninc\n"), ElementsAre("abs", "inc"));
    EXPECT_THAT(splitChoiceList("dis\r\nen\r\n"), ElementsAre("dis", "en"));
    EXPECT_THAT(splitChoiceList("single\r\nrepeat\r\nauto\r\ncont\r\nconst\r\nconst(pos)\r\n"),
                ElementsAre("single", "repeat", "auto", "cont", "const", "const(pos)"));
    EXPECT_THAT(splitChoiceList("a\r\nb"), ElementsAre("a", "b"));
    EXPECT_THAT(splitChoiceList(""), IsEmpty());
}

// The comparison is exact and case-sensitive, on items whose line break is already removed: "en\r"
// fails because the carriage return belongs to the break. An empty text is no choice, although the
// list ends in a break.
TEST(ChoiceList, OnlyAWholeItemIsAChoice) {
    EXPECT_TRUE(isChoiceOf("dis\r\nen\r\n", "en"));
    EXPECT_TRUE(isChoiceOf("abs\ninc\n", "abs"));
    EXPECT_FALSE(isChoiceOf("dis\r\nen\r\n", "en\r"));
    EXPECT_FALSE(isChoiceOf("dis\r\nen\r\n", "e"));
    EXPECT_FALSE(isChoiceOf("dis\r\nen\r\n", ""));
    EXPECT_FALSE(isChoiceOf("dis\r\nen\r\n", "EN"));
}

TEST(CaptionLines, LineBreaksBecomeNewlinesAndTrailingOnesGo) {
    EXPECT_EQ(captionLines("Over\r\nride\r\n"), "Over\nride");
    EXPECT_EQ(captionLines("Dwell\r\n(x10ms)\r\n"), "Dwell\n(x10ms)");
    // A lone carriage return is a line break too and becomes one newline.
    EXPECT_EQ(captionLines("a\rb\n"), "a\nb");
    EXPECT_EQ(captionLines("Step No."), "Step No.");
}

TEST(TabSeparated, RangeIsWrittenRowByRowPaddedToTheWidestRow) {
    // The one-cell row is filled up to the two columns of the widest row, so it ends in a tab
    // before its newline.
    EXPECT_EQ(formatTabSeparated({{"1", "abs"}, {"3"}}), "1\tabs\n3\t\n");
    // Separators inside a cell would split it on reading. Each such character becomes one space,
    // so the tab gives one and the CRLF pair gives two.
    EXPECT_EQ(formatTabSeparated({{"a\tb", "c\r\nd"}}), "a b\tc  d\n");
    EXPECT_EQ(formatTabSeparated({}), "");
}

TEST(TabSeparated, SpreadsheetTextIsReadBack) {
    // What a spreadsheet puts on the clipboard: CRLF rows, a final line break, empty cells.
    EXPECT_EQ(parseTabSeparated("1\t2\r\n\t4\r\n"), (CellRange{{"1", "2"}, {"", "4"}}));
    EXPECT_EQ(parseTabSeparated("x"), (CellRange{{"x"}}));
    // Reading pads as well: "b" gets two empty cells to match the three columns above it.
    EXPECT_EQ(parseTabSeparated("a\t\tc\nb\n"), (CellRange{{"a", "", "c"}, {"b", "", ""}}));
    // A blank line between rows is a row of one empty cell, while a final line break adds no row.
    EXPECT_EQ(parseTabSeparated("a\n\nb"), (CellRange{{"a"}, {""}, {"b"}}));
    EXPECT_THAT(parseTabSeparated(""), IsEmpty());

    // This range survives the round trip because its rows are equally long and its cells hold no
    // tab or line break. Otherwise padding or replacement by spaces would change it.
    const CellRange range{{"inc", "-16744447", ""}, {"valid", "", "7"}};
    EXPECT_EQ(parseTabSeparated(formatTabSeparated(range)), range);
}

struct NumberCase {
    const char* text;
    std::optional<std::int64_t> value;
};

// Blank text reads as 0. Leading blanks and one sign are skipped, but a blank after the digits or
// between sign and digits refuses the text.
TEST(CellNumber, WholeTextMustBeADecimalNumber) {
    const NumberCase cases[] = {
        {"", 0},
        {"   ", 0},
        {"12", 12},
        {"  -5", -5},
        {"\t+7", 7},
        {"-0", 0},
        {"007", 7},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"12 ", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"- 1", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(cellNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(CellNumber, HugeMagnitudesSaturateInsteadOfWrapping) {
    // 2^64 + 5 would wrap to 5 in a 64-bit accumulator.
    EXPECT_EQ(cellNumber("18446744073709551621"), kCellNumberLimit);
    // The limit is symmetric: a huge negative number stops at minus the same constant.
    EXPECT_EQ(cellNumber("-99999999999999999999999"), -kCellNumberLimit);
}

}  // namespace
}  // namespace axiora
