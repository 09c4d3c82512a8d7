#include "editors/position_editor_logic.h"

#include <algorithm>

#include "data/sign_magnitude.h"
#include "editors/grid_cell_number.h"
#include "editors/grid_text.h"
#include "editors/out_of_range.h"

namespace axiora {
namespace {

// The four drop-down columns that show one flag bit each: the first item of the column's choice
// list means the bit is clear, the second that it is set. Stored back, any text but the first
// item sets the bit.
struct FlagColumn {
    PositionColumn column;
    std::uint8_t bit;
};
constexpr std::array<FlagColumn, 4> kFlagColumns{{
    {PositionColumn::Coordinates, kStepIncremental},
    {PositionColumn::Override, kStepOverride},
    {PositionColumn::Method, kStepEnd},
    {PositionColumn::Validity, kStepValid},
}};

// Names are indexed up to this count without a look at the list's length, so the Mode choice list
// must hold at least six items.
constexpr int kModeCount = 6;
constexpr std::uint8_t kOtherMode = 5;  // "const(pos)", and any text O K does not know

const std::vector<std::string>& choicesOf(PositionColumn column) {
    // Built once, on the first call, so the returned references stay valid for the rest of the
    // run.
    static const std::array<std::vector<std::string>, kPositionColumns + 1> lists = [] {
        std::array<std::vector<std::string>, kPositionColumns + 1> out;
        for (std::size_t c = 0; c < out.size(); ++c) {
            // A column without choices keeps an empty list. Only drop-down columns may therefore
            // be asked for front() or an index.
            if (kPositionColumnLayout[c].choices) {
                out[c] = splitChoiceList(text(*kPositionColumnLayout[c].choices));
            }
        }
        return out;
    }();
    return lists[static_cast<std::size_t>(column)];
}

// A number column: its bounds and its message.
struct NumberColumn {
    PositionColumn column;
    std::int64_t lowest;
    std::int64_t highest;
    PositionFault fault;
};
// The order is relied on: checkPositionRow picks its results by position in this table, and the
// first failing entry decides which fault is reported.
constexpr std::array<NumberColumn, 4> kNumberColumns{{
    {PositionColumn::Address, -kMaxAddress, kMaxAddress, PositionFault::Address},
    {PositionColumn::MCode, 0, 255, PositionFault::MCode},
    {PositionColumn::SpeedNumber, 0, 127, PositionFault::SpeedNumber},
    {PositionColumn::Dwell, 0, 999, PositionFault::Dwell},
}};

// Text that is no number and a number out of bounds give the same empty result. For the M code,
// "255" passes and "256" does not.
std::optional<std::int64_t> numberIn(const PositionRowTexts& row, const NumberColumn& column) {
    const std::optional<std::int64_t> value = cellNumber(cellOf(row, column.column));
    if (!value || *value < column.lowest || *value > column.highest) {
        return std::nullopt;
    }
    return value;
}

// Sets `unknown` only when no name matched; on a match it keeps the caller's value.
std::uint8_t modeOf(const std::string& name, ModeReading reading, bool& unknown) {
    const std::vector<std::string>& names = positionModeNames();
    // Store can leave out the last name, since falling through gives 5 anyway. Send must compare
    // it, or a valid "const(pos)" would be reported as unknown.
    const int known = reading == ModeReading::Store ? kModeCount - 1 : kModeCount;
    for (int m = 0; m < known; ++m) {
        if (name == names[static_cast<std::size_t>(m)]) {
            return static_cast<std::uint8_t>(m);
        }
    }
    unknown = reading == ModeReading::Send;
    return kOtherMode;
}

}  // namespace

std::string stepNumberText(int step) {
    return std::to_string(step);
}

const std::vector<std::string>& positionModeNames() {
    return choicesOf(PositionColumn::Mode);
}

PositionRowFill positionRowFill(const PositionStep& step) {
    PositionRowFill fill;
    for (const FlagColumn& flag : kFlagColumns) {
        const std::vector<std::string>& items = choicesOf(flag.column);
        cellOf(fill.texts, flag.column) = items[(step.flags & flag.bit) != 0 ? 1 : 0];
    }
    // Only the low four bits choose the name: 0x13 shows name 3, while 0x07 has none.
    const int mode = step.mode & 0x0F;
    if (mode < kModeCount) {
        cellOf(fill.texts, PositionColumn::Mode) = positionModeNames()[static_cast<std::size_t>(mode)];
    } else {
        fill.modeShown = false;
    }
    cellOf(fill.texts, PositionColumn::Address) = std::to_string(decodeSignMagnitude24(step.address));
    // std::to_string promotes a byte to int, so 65 becomes "65" and not a letter.
    cellOf(fill.texts, PositionColumn::MCode) = std::to_string(step.mCode);
    cellOf(fill.texts, PositionColumn::SpeedNumber) = std::to_string(step.speedNumber);
    cellOf(fill.texts, PositionColumn::Dwell) = std::to_string(step.dwell);
    return fill;
}

std::vector<PositionRowFill> positionFill(const PositionTable& table, UserMessages& messages) {
    std::vector<PositionRowFill> rows;
    rows.reserve(table.size());
    std::vector<int> unnamed;
    for (const PositionStep& step : table) {
        rows.push_back(positionRowFill(step));
        if (!rows.back().modeShown) {
            // The row was just appended, so its step is the size less one: after the third row,
            // step 2.
            unnamed.push_back(static_cast<int>(rows.size()) - 1);
        }
    }
    // One box for the whole fill: a table full of such modes would otherwise hold the window for
    // hundreds of boxes.
    if (!unnamed.empty()) {
        messages.showMessage(fillTexts(TextId::PositionModeExceptionSteps,
                                       {text(TextId::PositionModeException), numberList(unnamed)}));
    }
    return rows;
}

// Flags and mode cannot fail, so they are filled even when a number stops the row. The numeric
// fields then still hold 0, which is why callers must ask passed() before using them.
PositionRowCheck checkPositionRow(const PositionRowTexts& row, ModeReading reading) {
    PositionRowCheck check;
    for (const FlagColumn& flag : kFlagColumns) {
        // The flags are built up from 0, not from the step's present byte, and an empty cell
        // counts as set.
        if (cellOf(row, flag.column) != choicesOf(flag.column).front()) {
            check.flags = static_cast<std::uint8_t>(check.flags | flag.bit);
        }
    }
    check.mode = modeOf(cellOf(row, PositionColumn::Mode), reading, check.modeUnknown);

    std::array<std::int64_t, kNumberColumns.size()> values{};
    for (std::size_t i = 0; i < kNumberColumns.size(); ++i) {
        const std::optional<std::int64_t> value = numberIn(row, kNumberColumns[i]);
        if (!value) {
            check.fault = kNumberColumns[i].fault;
            return check;
        }
        values[i] = *value;
    }
    // The casts lose nothing, because each value has already been held to its column's bounds: at
    // most 255 and 127 for the bytes, 999 for the 16-bit dwell.
    check.address = encodeSignMagnitude24(static_cast<std::int32_t>(values[0]));
    check.mCode = static_cast<std::uint8_t>(values[1]);
    check.speedNumber = static_cast<std::uint8_t>(values[2]);
    check.dwell = static_cast<std::uint16_t>(values[3]);
    return check;
}

// Does not look at the fault itself; the caller must have tested passed().
void storeStep(const PositionRowCheck& values, PositionStep& step) {
    step.flags = values.flags;
    step.mode = values.mode;
    step.address = values.address;
    step.mCode = values.mCode;
    step.speedNumber = values.speedNumber;
    step.dwell = values.dwell;
}

std::string positionFaultMessage(PositionFault fault, int step) {
    // Address is the preset, so its case below only has to leave the switch.
    TextId id = TextId::PositionAddressOutOfRange;
    switch (fault) {
        case PositionFault::None:
            return {};
        case PositionFault::Address:
            break;
        case PositionFault::MCode:
            id = TextId::PositionMCodeOutOfRange;
            break;
        case PositionFault::SpeedNumber:
            id = TextId::PositionSpeedNoOutOfRange;
            break;
        case PositionFault::Dwell:
            id = TextId::PositionDwellOutOfRange;
            break;
    }
    return fillText(id, std::to_string(step));
}

PositionStoreOutcome storePositionRows(std::span<const PositionRowTexts> rows, PositionTable& destination,
                                       ModeReading reading, UserMessages& messages) {
    PositionStoreOutcome outcome;
    // With fewer rows than steps the remaining steps are left alone: 10 rows touch steps 0 to 9.
    const std::size_t count = std::min(rows.size(), destination.size());
    for (std::size_t s = 0; s < count; ++s) {
        const PositionRowCheck check = checkPositionRow(rows[s], reading);
        // An unknown mode is reported but does not stop the row, so one row can show this box and
        // then a fault box as well.
        if (check.modeUnknown) {
            messages.showMessage(std::string(text(TextId::PositionSendModeException)));
        }
        if (!check.passed()) {
            messages.showMessage(positionFaultMessage(check.fault, static_cast<int>(s)));
            outcome.fault = check.fault;
            return outcome;
        }
        // Reached only after the whole row passed, so no step is ever left half written. If step 3
        // fails, steps 0 to 2 are stored and `stored` is 3.
        storeStep(check, destination[s]);
        ++outcome.stored;
    }
    return outcome;
}

PositionStoreOutcome storePositionOk(std::span<const PositionRowTexts> rows, PositionTable& table,
                                     UserMessages& messages) {
    const PositionStoreOutcome outcome = storePositionRows(rows, table, ModeReading::Store, messages);
    if (outcome.completed()) {
        messages.showMessage(std::string(text(TextId::PositionSettingCompleted)));
    }
    return outcome;
}

bool applyPositionOk(std::span<const PositionRowTexts> rows, PositionTable& table, UserMessages& messages) {
    return storePositionOk(rows, table, messages).completed();
}

PositionStoreOutcome checkPositionSend(std::span<const PositionRowTexts> rows, PositionTable& sendCopy,
                                       UserMessages& messages) {
    return storePositionRows(rows, sendCopy, ModeReading::Send, messages);
}

bool preparePositionSend(std::span<const PositionRowTexts> rows, PositionTable& sendCopy,
                         UserMessages& messages) {
    return checkPositionSend(rows, sendCopy, messages).completed();
}

PositionColumn positionFaultColumn(PositionFault fault) {
    switch (fault) {
        case PositionFault::Address:
            return PositionColumn::Address;
        case PositionFault::MCode:
            return PositionColumn::MCode;
        case PositionFault::SpeedNumber:
            return PositionColumn::SpeedNumber;
        case PositionFault::Dwell:
            return PositionColumn::Dwell;
        case PositionFault::None:
            break;
    }
    return PositionColumn::StepNumber;
}

}  // namespace axiora
