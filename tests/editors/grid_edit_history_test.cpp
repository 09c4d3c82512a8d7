// Undo and redo of grid edits: the last edit first, redo of what was undone until a new edit is
// made, one action's cells as one edit, and no edit for a change that changes nothing.
#include <gtest/gtest.h>

#include "editors/grid_edit_history.h"

namespace axiora {
namespace {

TEST(GridEditHistoryTest, UndoGivesTheEditsBackLastFirstAndRedoMakesThemAgain) {
    GridEditHistory history;
    EXPECT_FALSE(history.undo());
    history.change(1, 6, "0", "12");
    history.change(2, 7, "0", "5");
    ASSERT_TRUE(history.canUndo());
    EXPECT_FALSE(history.canRedo());

    EXPECT_EQ(history.undo(), (GridEdit{{2, 7, "0", "5"}}));
    EXPECT_EQ(history.undo(), (GridEdit{{1, 6, "0", "12"}}));
    EXPECT_FALSE(history.undo());
    EXPECT_EQ(history.redo(), (GridEdit{{1, 6, "0", "12"}}));
    EXPECT_EQ(history.undo(), (GridEdit{{1, 6, "0", "12"}}));
    EXPECT_EQ(history.redo(), (GridEdit{{1, 6, "0", "12"}}));
    EXPECT_EQ(history.redo(), (GridEdit{{2, 7, "0", "5"}}));
    EXPECT_FALSE(history.redo());
}

TEST(GridEditHistoryTest, ANewEditAfterAnUndoEndsTheRedo) {
    GridEditHistory history;
    history.change(1, 6, "0", "12");
    history.change(1, 6, "12", "13");
    ASSERT_TRUE(history.undo());
    history.change(3, 6, "0", "9");
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undo(), (GridEdit{{3, 6, "0", "9"}}));
    EXPECT_EQ(history.undo(), (GridEdit{{1, 6, "0", "12"}}));
}

TEST(GridEditHistoryTest, OneActionIsOneEditWithEachCellOnce) {
    GridEditHistory history;
    history.begin();
    history.change(1, 6, "0", "1");
    history.begin();  // nested: still the same edit
    history.change(2, 6, "0", "2");
    history.change(1, 6, "1", "3");
    history.end();
    history.change(4, 1, "abs", "abs");  // no change
    history.end();
    EXPECT_EQ(history.undo(), (GridEdit{{1, 6, "0", "3"}, {2, 6, "0", "2"}}));
    EXPECT_FALSE(history.canUndo());
}

TEST(GridEditHistoryTest, AnEditThatEndsWhereItBeganIsNoEdit) {
    GridEditHistory history;
    history.change(5, 6, "7", "8");
    history.begin();
    history.change(1, 6, "0", "1");
    history.change(1, 6, "1", "0");
    history.end();
    history.end();  // unmatched: ignored
    EXPECT_EQ(history.undo(), (GridEdit{{5, 6, "7", "8"}}));
    EXPECT_FALSE(history.canUndo());
    EXPECT_TRUE(history.canRedo()) << "the empty edit did not end the redo";
}

TEST(GridEditHistoryTest, ClearForgetsEverythingAndTheOldestGoBeyondTheLimit) {
    GridEditHistory history;
    history.change(1, 1, "a", "b");
    ASSERT_TRUE(history.undo());
    history.begin();
    history.change(2, 2, "a", "b");
    history.clear();
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    history.change(3, 3, "a", "b");  // the open edit went with the clear: this one stands alone
    EXPECT_TRUE(history.canUndo());

    history.clear();
    for (std::size_t i = 0; i <= GridEditHistory::kMostEdits; ++i) {
        history.change(static_cast<int>(i), 1, "", "x");
    }
    std::size_t undone = 0;
    std::optional<GridEdit> last;
    while (const std::optional<GridEdit> edit = history.undo()) {
        last = edit;
        ++undone;
    }
    EXPECT_EQ(undone, GridEditHistory::kMostEdits);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->front().row, 1) << "the oldest edit, row 0, was dropped";
}

}  // namespace
}  // namespace axiora
