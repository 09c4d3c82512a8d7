// The speed grid without its window: 13 rows of 10 cells, where the cell in row r, column c holds
// speed number 10 x (r - 1) + (c - 1), so that a speed number is its row header plus its column
// header. Entries 0 to 127 are the SpeedTable; the last two cells (speed numbers 128 and 129) have
// no entry: they are checked like the others but never stored or filled. The speed data editor runs
// its fill, O K and Write through here; an import of speeds gets the same checks and messages.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/axis_data_set.h"
#include "interfaces/user_messages.h"

namespace axiora {

inline constexpr int kSpeedRows = 13;                           // data rows 1 to 13
inline constexpr int kSpeedColumns = 10;                        // data columns 1 to 10
inline constexpr int kSpeedCells = kSpeedRows * kSpeedColumns;  // 130
inline constexpr int kSpeedCellWidth = 45;                      // every column 0 to 10, pixels, at the least
inline constexpr int kSpeedCellHeight = 18;                     // every row 0 to 13, pixels, at the least
// The longest texts of the data cells and of the row headers.
inline constexpr const char* kWidestSpeedText = "20000";
inline constexpr const char* kWidestSpeedRowHeader = "120";
inline constexpr int kSpeedMaxLength = 5;  // characters typed in a data cell
inline constexpr std::int64_t kHighestSpeed = 20000;

constexpr int speedNumberAt(int row, int column) {
    return 10 * (row - 1) + (column - 1);
}
constexpr int speedRowOf(int number) {
    return number / 10 + 1;
}
constexpr int speedColumnOf(int number) {
    return number % 10 + 1;
}
// Whether the speed number has an entry in the SpeedTable (0 to 127).
constexpr bool speedIsStored(int number) {
    return number >= 0 && number < kSpeedCount;
}

// The headers: row r shows 10 x (r - 1) ("0" to "120"), column c shows c - 1 ("0" to "9").
std::string speedRowHeader(int row);
std::string speedColumnHeader(int column);

// The value of a cell's text: a whole decimal number (leading blanks and a sign allowed, empty
// counts as 0) from 0 to 20000.
std::optional<std::uint16_t> speedValue(std::string_view text);

// "Speed data out of range. (range:0 ~20000) Wrong speed data is %d" with the speed number.
std::string speedFaultMessage(int number);

// The texts of cells 0 to 127 after a fill (cells 128 and 129 are left as they are).
std::array<std::string, kSpeedCount> speedFillTexts(const SpeedTable& table);

// The cells' texts by speed number (index n is speed number n; 130 in the grid, fewer from
// elsewhere).
using SpeedCellTexts = std::span<const std::string>;

struct SpeedCheck {
    int checked = 0;                  // cells that passed, from speed number 0 on
    std::optional<int> failedNumber;  // the speed number of the cell that stopped the check
    bool passed() const { return !failedNumber; }
};

// O K: cells in speed number order; each value of an entry 0 to 127 is stored into `table` as soon
// as its cell passes, cells 128 and 129 are checked only. The first bad cell shows its message and
// ends the run (the entries before it are stored); after the last cell "Speed data setup
// completed." is shown.
SpeedCheck applySpeedOk(SpeedCellTexts cells, SpeedTable& table, UserMessages& messages);

// Write's validation: every cell is checked first; a bad one shows its message and nothing is
// stored. Otherwise the 128 values go into both `table` (the document's SpeedTable) and `sendCopy`.
SpeedCheck prepareSpeedSend(SpeedCellTexts cells, SpeedTable& table, SpeedTable& sendCopy,
                            UserMessages& messages);

}  // namespace axiora
