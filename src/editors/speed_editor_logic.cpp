/*
 * Converts speeds to cell texts and back, and checks the texts in speed number order, stopping at
 * the first fault. OK and Write share that check but differ in when values reach the table: OK
 * stores them one at a time, Write only after all have passed.
 */
#include "editors/speed_editor_logic.h"

#include <algorithm>

#include "editors/grid_cell_number.h"
#include "resources/strings.h"

namespace axiora {
namespace {

// Checks the cells in order; `store` gets each passed value with its speed number.
template <typename Store>
SpeedCheck checkCells(SpeedCellTexts cells, UserMessages& messages, Store&& store) {
    SpeedCheck check;
    // A shorter list is checked as far as it goes, and cells beyond kSpeedCells are ignored.
    const std::size_t count = std::min<std::size_t>(cells.size(), kSpeedCells);
    for (std::size_t n = 0; n < count; ++n) {
        const std::optional<std::uint16_t> value = speedValue(cells[n]);
        // Cells before the faulty one have already gone to `store`. A fault in cell 5 gives
        // failedNumber 5 and checked 5.
        if (!value) {
            check.failedNumber = static_cast<int>(n);
            messages.showMessage(speedFaultMessage(static_cast<int>(n)));
            return check;
        }
        store(static_cast<int>(n), *value);
        ++check.checked;
    }
    return check;
}

}  // namespace

// Row 1 gives "0" and row 13 gives "120"; with column 10, headed "9", that makes speed number 129.
std::string speedRowHeader(int row) {
    return std::to_string(10 * (row - 1));
}

std::string speedColumnHeader(int column) {
    return std::to_string(column - 1);
}

std::optional<std::uint16_t> speedValue(std::string_view text) {
    const std::optional<std::int64_t> value = cellNumber(text);
    // The range is tested before narrowing, since 65536 cast to 16 bits would become 0.
    if (!value || *value < 0 || *value > kHighestSpeed) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(*value);
}

std::string speedFaultMessage(int number) {
    return fillText(TextId::SpeedOutOfRange, std::to_string(number));
}

std::array<std::string, kSpeedCount> speedFillTexts(const SpeedTable& table) {
    std::array<std::string, kSpeedCount> texts;
    for (std::size_t n = 0; n < texts.size(); ++n) {
        texts[n] = std::to_string(table[n]);
    }
    return texts;
}

SpeedCheck applySpeedOk(SpeedCellTexts cells, SpeedTable& table, UserMessages& messages) {
    const SpeedCheck check = checkCells(cells, messages, [&table](int n, std::uint16_t value) {
        // The last cells are checked but have no table entry, so this test keeps the index within
        // the table.
        if (speedIsStored(n)) {
            table[static_cast<std::size_t>(n)] = value;
        }
    });
    if (check.passed()) {
        messages.showMessage(std::string(text(TextId::SpeedSetupCompleted)));
    }
    return check;
}

SpeedCheck prepareSpeedSend(SpeedCellTexts cells, SpeedTable& table, SpeedTable& sendCopy,
                            UserMessages& messages) {
    // Works on a copy, so a fault partway leaves both `table` and `sendCopy` untouched.
    SpeedTable values = table;
    const SpeedCheck check = checkCells(cells, messages, [&values](int n, std::uint16_t value) {
        if (speedIsStored(n)) {
            values[static_cast<std::size_t>(n)] = value;
        }
    });
    if (check.passed()) {
        table = values;
        sendCopy = values;
    }
    return check;
}

}  // namespace axiora
