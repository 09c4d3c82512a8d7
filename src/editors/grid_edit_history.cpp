/*
 * Gathers cell changes in open_ and turns them into one entry of done_ when the outermost end
 * comes. undo and redo move entries between done_ and undone_ and return a copy for the caller to
 * apply.
 */
#include "editors/grid_edit_history.h"

#include <algorithm>

namespace axiora {

void GridEditHistory::begin() {
    ++depth_;
}

void GridEditHistory::change(int row, int column, const std::string& before, const std::string& after) {
    if (before == after) {
        return;
    }
    const auto same = std::find_if(open_.begin(), open_.end(),
                                   [&](const CellChange& c) { return c.row == row && c.column == column; });
    if (same != open_.end()) {
        // Only `after` moves: 0 to 5, then 5 to 7, is held as 0 to 7.
        same->after = after;
    } else {
        open_.push_back(CellChange{row, column, before, after});
    }
    if (depth_ == 0) {
        keep(std::move(open_));
        open_.clear();
    }
}

void GridEditHistory::end() {
    if (depth_ == 0) {
        return;
    }
    if (--depth_ == 0) {
        keep(std::move(open_));
        open_.clear();
    }
}

void GridEditHistory::keep(GridEdit edit) {
    // A cell that went from 0 to 5 and back drops out. If nothing remains, the early return leaves
    // the redo entries intact.
    std::erase_if(edit, [](const CellChange& c) { return c.before == c.after; });
    if (edit.empty()) {
        return;
    }
    done_.push_back(std::move(edit));
    undone_.clear();
    // One edit is added per call, so dropping the oldest restores the limit.
    if (done_.size() > kMostEdits) {
        done_.erase(done_.begin());
    }
}

std::optional<GridEdit> GridEditHistory::undo() {
    if (done_.empty()) {
        return std::nullopt;
    }
    GridEdit edit = std::move(done_.back());
    done_.pop_back();
    undone_.push_back(edit);
    return edit;
}

std::optional<GridEdit> GridEditHistory::redo() {
    if (undone_.empty()) {
        return std::nullopt;
    }
    GridEdit edit = std::move(undone_.back());
    undone_.pop_back();
    done_.push_back(edit);
    return edit;
}

void GridEditHistory::clear() {
    done_.clear();
    undone_.clear();
    open_.clear();
    depth_ = 0;
}

}  // namespace axiora
