// Whether the grids hold edits that O K has not stored: a changed row or cell counts only when it
// would not store as the value the table holds.
#include "editors/unstored_edits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/message_recorder.h"

namespace axiora {
namespace {

class PositionEditsTest : public testing::Test {
  protected:
    PositionEditsTest() {
        table[3] = PositionStep{kStepValid, 2, {0, 0}, 30, 1, 2, 3};
        table[8].dwell = 1500;  // out of range, as a file may hold it
        test::MessageRecorder quiet;
        for (const PositionRowFill& row : positionFill(table, quiet)) {
            filled.push_back(row.texts);
        }
        shown = filled;
    }
    bool unstored() const { return positionEditsUnstored(shown, filled, table); }
    std::string& cell(int step, PositionColumn column) {
        return cellOf(shown[static_cast<std::size_t>(step)], column);
    }

    PositionTable table{};
    std::vector<PositionRowTexts> filled;
    std::vector<PositionRowTexts> shown;
};

TEST_F(PositionEditsTest, AFreshFillHoldsNothingToLose) {
    EXPECT_FALSE(unstored());
}

TEST_F(PositionEditsTest, AChangedValueIsUnstored) {
    cell(3, PositionColumn::Address) = "31";
    EXPECT_TRUE(unstored());
    cell(3, PositionColumn::Address) = " +30";  // the same number, written otherwise
    EXPECT_FALSE(unstored());
    cell(3, PositionColumn::Mode) = "single";
    EXPECT_TRUE(unstored());
}

TEST_F(PositionEditsTest, TextOkWouldRefuseIsUnstoredButAnUntouchedBadRowIsNot) {
    EXPECT_FALSE(unstored()) << "step 8 came with the fill";
    cell(8, PositionColumn::Dwell) = "15";
    EXPECT_TRUE(unstored());
    cell(8, PositionColumn::Dwell) = "1500";
    cell(0, PositionColumn::MCode) = "12a";
    EXPECT_TRUE(unstored());
}

TEST_F(PositionEditsTest, RowsStoredSinceTheFillAreNotUnstored) {
    cell(5, PositionColumn::Dwell) = "50";
    table[5].dwell = 50;  // what O K stored
    EXPECT_FALSE(unstored());
}

TEST(SpeedEdits, OnlyEntriesThatWouldChangeCount) {
    SpeedTable table{};
    table[4] = 400;
    std::vector<std::string> filled(static_cast<std::size_t>(kSpeedCells));
    const auto texts = speedFillTexts(table);
    std::copy(texts.begin(), texts.end(), filled.begin());
    std::vector<std::string> shown = filled;
    EXPECT_FALSE(speedEditsUnstored(shown, filled, table));
    shown[4] = "0400";
    EXPECT_FALSE(speedEditsUnstored(shown, filled, table));
    shown[128] = "7";  // no entry behind it
    EXPECT_FALSE(speedEditsUnstored(shown, filled, table));
    shown[127] = "20001";
    EXPECT_TRUE(speedEditsUnstored(shown, filled, table));
    shown[127] = "0";
    shown[9] = "9";
    EXPECT_TRUE(speedEditsUnstored(shown, filled, table));
}

}  // namespace
}  // namespace axiora
