// The one block transfer scheme of every data transfer: the image is cut into blocks, each block is
// one request/reply exchange on the access path of the model selection, and the owner's progress
// bar and status line follow the blocks.
//
// The four exchanges of one block of L bytes at module address A:
//   via-CPU write   STX "%W00" slot "0" write-char "0" commit A L data BCC ETX   -> ReadToEot, CheckNakMode
//   via-CPU read    STX "%R00" slot "0" read-char A L BCC ETX                    -> ReadToEot, CheckNakMode,
//                                                                                  data from reply byte 2
//   direct write    ENQ 0x12 A "80" BCC                                          -> ReadAck, header check
//                   2L hex digits, BCC of them                                   -> ReadAck, data check
//   direct read     ENQ 0x11 A "80" BCC                                          -> ReadBlock, CheckNakMode,
//                                                                                  data from reply byte 1
// The header and data checks of a direct write come from the message table of the area's kind
// (transfer_messages.h); the transfer shows nothing itself, and hands its outcome to the presenter.
#pragma once

#include <cstdint>
#include <span>

#include "interfaces/cancel_request.h"
#include "interfaces/progress_owner.h"
#include "records/model_selection.h"
#include "records/monitor_state.h"
#include "serial/serial_link.h"
#include "transfer/transfer_area.h"
#include "transfer/transfer_outcome.h"
#include "transfer/transfer_presenter.h"

namespace axiora {

// What one transfer runs on. The link is created by the caller for this one transfer; the transfer
// opens it, and the caller closes and discards it afterwards, whatever the outcome.
struct TransferContext {
    CSerialLink& link;
    const ModelSelection& model;   // access path and slot
    const MonitorState& monitor;   // busy flags, for the mode message of CheckNakMode
    TransferPresenter& presenter;  // gets the outcome as the transfer ends
    ProgressOwner& progress;
    // Asked before each block; when it asks to stop, the transfer ends there.
    CancelRequest* cancel = nullptr;
};

// Sends the image to the module block by block. Completed only when every block was acknowledged;
// then the presenter gets the outcome (in the editor variant it shows the completion message), and
// the bar goes to 0 and the status line to six spaces. On a failure the transfer ends at that block
// with its cause, and the bar and status line keep their last state. Every outcome goes to the
// presenter before the transfer returns it.
//
// `image` holds exactly the area's image length (64, 3000 or 256 bytes); a direct position write
// sends 3008 bytes, the image followed by 8 zero bytes. An image of another length sends nothing
// (Failed, no cause). A link that does not open ends it with PortNotOpened. A cancel request ends
// the transfer before the next block, never inside one, with the blocks that went out.
TransferOutcome writeArea(const TransferArea& area, Variant variant, TransferContext& context,
                          std::span<const std::uint8_t> image);

// Fills the image from the module block by block. Completed only when every block was received and
// accepted. The blocks are gathered aside and `image` is changed only once the last one is in: a read
// that does not complete leaves it exactly as it was. Outcome, progress, status and a cancel request
// as writeArea.
TransferOutcome readArea(const TransferArea& area, Variant variant, TransferContext& context,
                         std::span<std::uint8_t> image);

}  // namespace axiora
