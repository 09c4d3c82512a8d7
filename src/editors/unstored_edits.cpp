/*
 * Looks for the first row or cell whose loss would matter: text equal to the last fill is passed
 * over, and other text is read by the editors' own checks and compared with the table.
 */
#include "editors/unstored_edits.h"

#include <algorithm>

namespace axiora {
namespace {

bool storesAs(const PositionRowCheck& row, const PositionStep& step) {
    return row.flags == step.flags && row.mode == step.mode && row.address == step.address &&
           row.mCode == step.mCode && row.speedNumber == step.speedNumber && row.dwell == step.dwell;
}

}  // namespace

bool positionEditsUnstored(std::span<const PositionRowTexts> shown, std::span<const PositionRowTexts> filled,
                           const PositionTable& table) {
    // The shortest length keeps each index valid; with 128 speeds in the table, cells 128 and 129
    // are not looked at.
    const std::size_t count = std::min({shown.size(), filled.size(), table.size()});
    for (std::size_t s = 0; s < count; ++s) {
        if (shown[s] == filled[s]) {
            continue;
        }
        const PositionRowCheck row = checkPositionRow(shown[s], ModeReading::Store);
        // A row that fails its check counts as unstored, and its values are not compared.
        if (!row.passed() || !storesAs(row, table[s])) {
            return true;
        }
    }
    return false;
}

bool speedEditsUnstored(SpeedCellTexts shown, SpeedCellTexts filled, const SpeedTable& table) {
    const std::size_t count = std::min({shown.size(), filled.size(), table.size()});
    for (std::size_t n = 0; n < count; ++n) {
        if (shown[n] == filled[n]) {
            continue;
        }
        const std::optional<std::uint16_t> value = speedValue(shown[n]);
        // With 100 stored and filled, "+100" still reads as 100 and loses nothing, while "101" or
        // the refused "20001" counts.
        if (!value || *value != table[n]) {
            return true;
        }
    }
    return false;
}

}  // namespace axiora
