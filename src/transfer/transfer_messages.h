// The messages, status texts and reply checks of the three kinds of transfer (parameters, position
// data, speed data), held as data: one table per kind, one row per event, one column per variant and
// direction (editor write, editor read, batch write, batch read). The block transfer looks up every
// text it shows and every check it applies to a direct reply here, and nowhere else.
#pragma once

#include <array>
#include <optional>

#include "resources/strings.h"

namespace axiora {

// Who started the transfer: an editor's Write or Read button, or the batch dialog.
enum class Variant { Editor, Batch };

enum class Direction { Write, Read };

enum class DataKind { Parameters, Positions, Speeds };

// How a direct reply is judged. Reporting: CheckNakMode (a NAK shows the mode message and sets the
// NAK flag). Silent: ReplyAccepted (a NAK ends the transfer without a message, the flag untouched).
enum class ReplyCheck { Reporting, Silent };

// A text shown, or none.
using MaybeText = std::optional<TextId>;
inline constexpr MaybeText kNoText = std::nullopt;

// A status text that may name the axis of the transfer.
struct AxisText {
    MaybeText x;
    MaybeText y;
};

// A completion text that may differ between the access paths.
struct PathText {
    MaybeText viaCpu;
    MaybeText direct;
};

// The checks of a direct write's header reply and data-phase reply. A read has one reply: its check
// is `header` (and `data` repeats it, unused).
struct DirectChecks {
    ReplyCheck header;
    ReplyCheck data;
};

// The columns of every table.
enum class Column { EditorWrite, EditorRead, BatchWrite, BatchRead };

constexpr Column columnOf(Variant variant, Direction direction) {
    if (variant == Variant::Editor) {
        return direction == Direction::Write ? Column::EditorWrite : Column::EditorRead;
    }
    return direction == Direction::Write ? Column::BatchWrite : Column::BatchRead;
}

template <typename Cell>
using Row = std::array<Cell, 4>;

template <typename Cell>
constexpr const Cell& cellOf(const Row<Cell>& row, Variant variant, Direction direction) {
    return row[static_cast<std::size_t>(columnOf(variant, direction))];
}

// One table of messages. Every via-CPU NAK, and the reply of every direct read, is judged by
// CheckNakMode whatever the table says; the tables decide only the direct write phases.
struct MessageTable {
    Row<AxisText> cpuStatus;                // status text after each block, via-CPU
    Row<AxisText> directStatus;             // status text after each block, direct
    Row<MaybeText> cpuNotWritten;           // via-CPU request not written
    Row<MaybeText> cpuReplyMissing;         // via-CPU reply missing
    Row<MaybeText> directNotWritten;        // direct request, header or data phase not written
    Row<MaybeText> directReplyMissing;      // direct reply to the request or the header missing
    Row<MaybeText> directDataReplyMissing;  // direct reply to the data phase missing (reads have none)
    Row<DirectChecks> directChecks;         // reply check on the direct header / data phase
    Row<PathText> completion;               // shown after the last block (the batch shows none)
};

const MessageTable& messageTable(DataKind kind);

// The text of a cell for an axis or a path.
constexpr MaybeText forAxis(const AxisText& cell, bool yAxis) {
    return yAxis ? cell.y : cell.x;
}
constexpr MaybeText forPath(const PathText& cell, bool viaCpu) {
    return viaCpu ? cell.viaCpu : cell.direct;
}

}  // namespace axiora
