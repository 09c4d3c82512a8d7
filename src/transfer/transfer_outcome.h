// How one transfer ended, as a value: completed, refused because its port did not open, failed with
// its cause, refused by a NAK (with its code), or cancelled; with the blocks it moved. The transfer
// shows nothing itself: the presenter (transfer_presenter.h) turns the outcome into the message the
// owner shows, and the batch and the command line decide from the value alone.
#pragma once

#include "records/model_selection.h"
#include "serial/read_result.h"
#include "serial/reply_verdict.h"
#include "transfer/transfer_area.h"
#include "transfer/transfer_messages.h"

namespace axiora {

enum class TransferEnd {
    Completed,      // every block was accepted
    PortNotOpened,  // the link did not open: nothing moved
    Failed,         // an exchange failed after the port opened: see the cause
    Nak,            // the module refused a block with a NAK
    Cancelled,      // a cancel request stopped it between two blocks
};

// Why a transfer failed.
enum class FailureCause {
    None,
    NotWritten,  // a request could not be written
    NoReply,     // a reply did not come complete
    WrongReply,  // a reply came without the data of the block, or of the wrong form
};

// The exchange of a block at which a transfer ended: the request (and its reply) of a via-CPU
// block or a direct read, or one of the two phases of a direct write.
enum class TransferPhase { Request, DirectHeader, DirectData };

struct TransferOutcome {
    TransferItem item = TransferItem::XParameters;
    Variant variant = Variant::Editor;
    Direction direction = Direction::Write;
    AccessPath path = AccessPath::Direct;

    TransferEnd end = TransferEnd::Completed;
    FailureCause cause = FailureCause::None;
    TransferPhase phase = TransferPhase::Request;
    ReadResult read{ReadEnd::Reply};  // how the reader of the last exchange ended
    ReplyVerdict verdict;             // the check of the last reply (a NAK's code, the mode)

    int blocksDone = 0;  // blocks accepted before it ended
    int blocks = 0;      // blocks of the whole transfer (0 when the port did not open)

    bool completed() const { return end == TransferEnd::Completed; }
    explicit operator bool() const { return completed(); }
    // A NAK judged by CheckNakMode: the module is in the wrong mode, and a batch stops at once.
    bool refusedByMode() const { return end == TransferEnd::Nak && verdict.check == ReplyCheckKind::NakMode; }
};

}  // namespace axiora
