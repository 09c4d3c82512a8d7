// What the user has changed in a grid editor since its last fill or store, for undo and redo. An
// edit is what one action changed: a value typed into a cell, a range pasted, the selection cleared;
// each of its cells with the text before and after. Only the user's own changes are edits: a fill
// from the data set starts a new history, and so does O K once it has stored every row.
//
//   history.begin();                 // a paste
//   history.change(3, 6, "0", "12");
//   history.change(4, 6, "0", "13");
//   history.end();
//   history.undo();                  // {(3,6) "0"->"12", (4,6) "0"->"13"}: set each cell to its `before`
//   history.redo();                  // the same edit again: set each cell to its `after`
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace axiora {

struct CellChange {
    int row = 0;
    int column = 0;
    std::string before;
    std::string after;

    bool operator==(const CellChange&) const = default;
};

// One action's changes, each cell once, in the order first changed.
using GridEdit = std::vector<CellChange>;

class GridEditHistory {
  public:
    // The most edits kept; older ones can no longer be undone.
    static constexpr std::size_t kMostEdits = 1000;

    // Changes between begin and end (which may nest) make one edit; a change outside them is an edit
    // of its own. A cell changed twice in one edit keeps its first `before` and its last `after`; a
    // cell that ends as it began is no change, and an edit without changes is not kept.
    void begin();
    void change(int row, int column, const std::string& before, const std::string& after);
    void end();

    bool canUndo() const { return !done_.empty(); }
    bool canRedo() const { return !undone_.empty(); }
    // The last edit made, now undone: the caller sets each of its cells back to `before`.
    std::optional<GridEdit> undo();
    // The last edit undone, made again: the caller sets each of its cells to `after`.
    std::optional<GridEdit> redo();
    // Forgets every edit (after a fill, or a store of the whole grid).
    void clear();

  private:
    void keep(GridEdit edit);

    std::vector<GridEdit> done_;
    std::vector<GridEdit> undone_;
    GridEdit open_;
    int depth_ = 0;
};

}  // namespace axiora
