// The transfers as the editors and the batch start them: each creates a link of its own, packs the
// image it sends or unpacks the image it received, and closes and discards the link whatever the
// outcome. A read changes the data set only when it completed.
#pragma once

#include <span>

#include "interfaces/clock.h"
#include "interfaces/serial_port.h"
#include "interfaces/user_messages.h"
#include "records/shared_records.h"
#include "transfer/block_transfer.h"
#include "transfer/transfer_outcome.h"

namespace axiora {

// Everything a transfer reaches outside itself: the shared records (CommSettings for the link, the
// model selection, the busy flags, the data set), where ports come from, the clock, and the user's
// messages, where the presenter shows each transfer's outcome.
struct TransferEnvironment {
    SharedRecords& records;
    SerialPortFactory& ports;
    Clock& clock;
    UserMessages& messages;
    // Asked between the exchanges of every transfer run on this environment (none: never stops).
    CancelRequest* cancel = nullptr;
    // False for an owner that reports a stop itself: a cancelled transfer then shows nothing.
    bool reportCancel = true;
};

// writeArea / readArea on a link made for this one transfer, its outcome shown on the environment's
// messages. Completed when the transfer was.
TransferOutcome transmitImage(const TransferArea& area, Variant variant, TransferEnvironment& environment,
                              ProgressOwner& progress, std::span<const std::uint8_t> image);
TransferOutcome receiveImage(const TransferArea& area, Variant variant, TransferEnvironment& environment,
                             ProgressOwner& progress, std::span<std::uint8_t> image);

// The editors' Write: packs from the editor's send copy, then sends.
TransferOutcome transmitParameters(Axis axis, const AxisParameters& source, Variant variant,
                                   TransferEnvironment& environment, ProgressOwner& progress);
TransferOutcome transmitPositionTable(Axis axis, const PositionTable& source, Variant variant,
                                      TransferEnvironment& environment, ProgressOwner& progress);
TransferOutcome transmitSpeedTable(const SpeedTable& source, Variant variant,
                                   TransferEnvironment& environment, ProgressOwner& progress);

// The editors' Read: reads, and when it completed unpacks into the data set of the records. When it
// did not complete the data set is exactly as it was.
TransferOutcome receiveParameters(Axis axis, Variant variant, TransferEnvironment& environment,
                                  ProgressOwner& progress);
TransferOutcome receivePositionTable(Axis axis, Variant variant, TransferEnvironment& environment,
                                     ProgressOwner& progress);
TransferOutcome receiveSpeedTable(Variant variant, TransferEnvironment& environment, ProgressOwner& progress);

// One item from or into the data set of the records (what a batch runs for each checked item).
TransferOutcome runItem(Direction direction, TransferItem item, Variant variant,
                        TransferEnvironment& environment, ProgressOwner& progress);
TransferOutcome transmitItem(TransferItem item, Variant variant, TransferEnvironment& environment,
                             ProgressOwner& progress);
TransferOutcome receiveItem(TransferItem item, Variant variant, TransferEnvironment& environment,
                            ProgressOwner& progress);

}  // namespace axiora
