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

namespace axiora {

// Everything a transfer reaches outside itself: the shared records (CommSettings for the link, the
// model selection, the busy flags, the NAK flag, the data set), where ports come from, the clock,
// and the user's messages.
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

// writeArea / readArea on a link made for this one transfer.
bool transmitImage(const TransferArea& area, Variant variant, TransferEnvironment& environment,
                   ProgressOwner& progress, std::span<const std::uint8_t> image);
bool receiveImage(const TransferArea& area, Variant variant, TransferEnvironment& environment,
                  ProgressOwner& progress, std::span<std::uint8_t> image);

// The editors' Write: packs from the editor's send copy, then sends.
bool transmitParameters(Axis axis, const AxisParameters& source, Variant variant,
                        TransferEnvironment& environment, ProgressOwner& progress);
bool transmitPositionTable(Axis axis, const PositionTable& source, Variant variant,
                           TransferEnvironment& environment, ProgressOwner& progress);
bool transmitSpeedTable(const SpeedTable& source, Variant variant, TransferEnvironment& environment,
                        ProgressOwner& progress);

// The editors' Read: reads, and when it completed unpacks into the data set of the records. When it
// did not complete the data set is exactly as it was.
bool receiveParameters(Axis axis, Variant variant, TransferEnvironment& environment, ProgressOwner& progress);
bool receivePositionTable(Axis axis, Variant variant, TransferEnvironment& environment,
                          ProgressOwner& progress);
bool receiveSpeedTable(Variant variant, TransferEnvironment& environment, ProgressOwner& progress);

// How a transfer ended: completed, refused at once because its port did not open (the
// no-communication message has been shown), or failed after the port opened.
enum class TransferEnd { Completed, PortNotOpened, Failed };

// One item from or into the data set of the records (what a batch runs for each checked item).
TransferEnd runItem(Direction direction, TransferItem item, Variant variant, TransferEnvironment& environment,
                    ProgressOwner& progress);
bool transmitItem(TransferItem item, Variant variant, TransferEnvironment& environment,
                  ProgressOwner& progress);
bool receiveItem(TransferItem item, Variant variant, TransferEnvironment& environment,
                 ProgressOwner& progress);

}  // namespace axiora
