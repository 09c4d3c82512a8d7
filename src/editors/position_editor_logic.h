// The position grid without its window: the layout of its columns, the texts with which a row shows
// a PositionStep, and the rules by which a row of cell texts becomes a step again. The position data
// editor runs its fill, O K and Write through here; anything else that reads rows of cell texts
// (an import of steps, say) gets the same checks and the same messages by calling the same functions.
//
// Grid coordinates as the editor uses them: row 0 and column 0 are the headers; row r (1 to 300)
// holds step r - 1; columns 1 to 9 are the cells of the table below.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/axis_data_set.h"
#include "interfaces/user_messages.h"
#include "resources/strings.h"

namespace axiora {

inline constexpr int kPositionRows = kStepCount;  // data rows 1 to 300
inline constexpr int kPositionColumns = 9;        // data columns 1 to 9
inline constexpr int kPositionHeaderHeight = 40;  // row 0, in pixels

enum class PositionColumn : int {
    StepNumber = 0,  // the row header
    Coordinates,
    Override,
    Method,
    Validity,
    Mode,
    Address,
    MCode,
    SpeedNumber,
    Dwell,
};

struct PositionColumnLayout {
    TextId header;                  // the text of row 0
    int width;                      // pixels, at the least: a column is widened for its texts
    std::optional<TextId> choices;  // the choice list of a drop-down list cell; none for a text cell
    int maxLength;                  // a text cell: the most characters typed; 0 otherwise
    const char* widest;             // a number column: the longest valid value; null otherwise
};

// clang-format off
inline constexpr std::array<PositionColumnLayout, kPositionColumns + 1> kPositionColumnLayout{{
    // header                              width  choice list                           most  widest
    {TextId::PositionHeaderStepNo,         35,    std::nullopt,                          0,   "299"},
    {TextId::PositionHeaderCoordinates,    45,    TextId::PositionChoicesCoordinates,    0,   nullptr},
    {TextId::PositionHeaderOverride,       45,    TextId::PositionChoicesOverride,       0,   nullptr},
    {TextId::PositionHeaderMethod,         55,    TextId::PositionChoicesMethod,         0,   nullptr},
    {TextId::PositionHeaderValidity,       50,    TextId::PositionChoicesValidity,       0,   nullptr},
    {TextId::PositionHeaderMode,           72,    TextId::PositionChoicesMode,           0,   nullptr},
    {TextId::PositionHeaderAddress,        75,    std::nullopt,                          9,   "-16744447"},
    {TextId::PositionHeaderMCode,          60,    std::nullopt,                          3,   "255"},
    {TextId::PositionHeaderSpeedNo,        60,    std::nullopt,                          3,   "127"},
    {TextId::PositionHeaderDwell,          60,    std::nullopt,                          3,   "999"},
}};
// clang-format on

constexpr const PositionColumnLayout& positionColumnLayout(PositionColumn column) {
    return kPositionColumnLayout[static_cast<std::size_t>(column)];
}

// The step a grid row holds, and the row header it shows ("0" to "299").
constexpr int stepOfRow(int row) {
    return row - 1;
}
std::string stepNumberText(int step);

// The cells of one row, columns 1 to 9; column c is at index c - 1.
using PositionRowTexts = std::array<std::string, kPositionColumns>;

inline std::string& cellOf(PositionRowTexts& row, PositionColumn column) {
    return row[static_cast<std::size_t>(column) - 1];
}
inline const std::string& cellOf(const PositionRowTexts& row, PositionColumn column) {
    return row[static_cast<std::size_t>(column) - 1];
}

// The six operation mode names, mode byte 0 to 5 ("single" ... "const(pos)").
const std::vector<std::string>& positionModeNames();

// What a row shows of a step. A mode byte whose low four bits are above 5 has no name: `modeShown`
// is then false, the mode text empty, and the row's mode cell keeps the text it had.
struct PositionRowFill {
    PositionRowTexts texts;
    bool modeShown = true;
};
PositionRowFill positionRowFill(const PositionStep& step);

// Fills from a whole table, step 0 first. When rows have a mode with no name, one "exception error"
// box names the first of their steps.
std::vector<PositionRowFill> positionFill(const PositionTable& table, UserMessages& messages);

// How the mode text is read. Store (O K): "single" to "const" give 0 to 4 and any other text 5.
// Send (Write): all six names are compared; a text that is none of them is an unknown mode, shown
// as "exception error in position send", and the row is still stored with mode 5, as O K would.
enum class ModeReading { Store, Send };

// The column whose text stopped a row: its number is not a whole decimal number, or out of range.
enum class PositionFault { None, Address, MCode, SpeedNumber, Dwell };

// A row read back into step values.
struct PositionRowCheck {
    PositionFault fault = PositionFault::None;
    bool modeUnknown = false;  // Send only
    std::uint8_t flags = 0;
    std::uint8_t mode = 0;
    std::uint32_t address = 0;  // sign-magnitude 24
    std::uint8_t mCode = 0;
    std::uint8_t speedNumber = 0;
    std::uint16_t dwell = 0;

    bool passed() const { return fault == PositionFault::None; }
};

// Reads columns 1 to 5 into the flags and mode bytes, then checks address (magnitude at most
// 16744447), M code (0 to 255), speed number (0 to 127) and dwell (0 to 999) in that order and
// stops at the first that fails. An empty text counts as 0; for the three unsigned columns any minus
// sign but "-0" is out of range.
PositionRowCheck checkPositionRow(const PositionRowTexts& row, ModeReading reading);

// Writes a passed row's values into a step: flags, mode, address, M code, speed number, dwell. The
// two reserved bytes keep what they held.
void storeStep(const PositionRowCheck& values, PositionStep& step);

// The grid column whose text a fault names; StepNumber (the row header) for None.
PositionColumn positionFaultColumn(PositionFault fault);

// The message of a failed column, naming the step.
std::string positionFaultMessage(PositionFault fault, int step);

struct PositionStoreOutcome {
    int stored = 0;                             // rows stored, from step 0 on
    PositionFault fault = PositionFault::None;  // what stopped the row after them
    bool completed() const { return fault == PositionFault::None; }
};

// Checks the rows in order (row i is step i; rows past the 300th are ignored) and stores each row
// that passes into `destination` before the next is checked. The first failing row shows its
// message and ends the run: the rows before it are stored, it and the rows after it keep their
// previous contents.
PositionStoreOutcome storePositionRows(std::span<const PositionRowTexts> rows, PositionTable& destination,
                                       ModeReading reading, UserMessages& messages);

// O K: the rows into the axis's position table, then "Position address setting is completed.".
PositionStoreOutcome storePositionOk(std::span<const PositionRowTexts> rows, PositionTable& table,
                                     UserMessages& messages);
// The same, true when every row was stored.
bool applyPositionOk(std::span<const PositionRowTexts> rows, PositionTable& table, UserMessages& messages);

// Write's validation: the rows into the position send copy, with the Send reading of the mode.
// Completed when every row passed (the copy is then ready to pack and send).
PositionStoreOutcome checkPositionSend(std::span<const PositionRowTexts> rows, PositionTable& sendCopy,
                                       UserMessages& messages);
bool preparePositionSend(std::span<const PositionRowTexts> rows, PositionTable& sendCopy,
                         UserMessages& messages);

}  // namespace axiora
