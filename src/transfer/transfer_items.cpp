/*
 * Turns a request to send or read one item into a single run of writeArea or readArea. Writes pack
 * their image first, from the caller's copy or from the data set, and reads fill a local image
 * that is unpacked afterwards. Both directions meet in runOnOwnLink, which creates the link, runs
 * the transfer and sorts the outcome into a TransferEnd. The bool functions reduce that outcome to
 * completed or not; runItem hands it on whole.
 */
#include "transfer/transfer_items.h"

#include "data/module_images.h"

namespace axiora {
namespace {

// Runs one transfer on a link that lives exactly as long as the transfer.
TransferEnd runOnOwnLink(const TransferArea& area, Variant variant, TransferEnvironment& environment,
                         ProgressOwner& progress, std::span<const std::uint8_t> source,
                         std::span<std::uint8_t> destination, Direction direction) {
    SharedRecords& records = environment.records;
    CSerialLink link(records.comm,
                     LinkEnvironment{environment.ports, environment.clock, environment.messages});
    TransferContext context{
        link,     records.model,      records.monitor,         records.nakFlag, environment.messages,
        progress, environment.cancel, environment.reportCancel};
    // The direction picks the span that is used; the callers below pass an empty one for the
    // other.
    const bool completed = direction == Direction::Write ? writeArea(area, variant, context, source)
                                                         : readArea(area, variant, context, destination);
    // Only Open and Close change whether the link is open: a link still closed after the transfer
    // never opened.
    const bool opened = link.IsOpen();
    // IsOpen has to be asked before this call, because a closed link could no longer show whether
    // the port had opened.
    link.Close();
    // Completion is tested first, so the state of the port matters only for a transfer that did
    // not complete.
    if (completed) {
        return TransferEnd::Completed;
    }
    return opened ? TransferEnd::Failed : TransferEnd::PortNotOpened;
}

// Keeps the full TransferEnd for runItem; transmitImage is the same call reduced to a bool.
TransferEnd transmitImageEnd(const TransferArea& area, Variant variant, TransferEnvironment& environment,
                             ProgressOwner& progress, std::span<const std::uint8_t> image) {
    return runOnOwnLink(area, variant, environment, progress, image, {}, Direction::Write);
}

// The caller owns the image buffer. After any end other than Completed its contents must not be
// used, since the read may have stopped between blocks.
TransferEnd receiveImageEnd(const TransferArea& area, Variant variant, TransferEnvironment& environment,
                            ProgressOwner& progress, std::span<std::uint8_t> image) {
    return runOnOwnLink(area, variant, environment, progress, {}, image, Direction::Read);
}

// Sends an item packed from the data set.
TransferEnd transmitFromDataSet(TransferItem item, Variant variant, TransferEnvironment& environment,
                                ProgressOwner& progress) {
    const TransferArea& area = transferArea(item);
    const AxisDataSet& data = environment.records.data;
    switch (area.kind) {
        case DataKind::Parameters: {
            // The image is packed before the link is created and stays alive in this scope until
            // the transfer returns, as the span passed on only refers to it.
            const ParameterImage image = packParameters(data.params(area.axis));
            return transmitImageEnd(area, variant, environment, progress, image);
        }
        case DataKind::Positions: {
            const PositionImage image = packPositionTable(data.steps(area.axis));
            return transmitImageEnd(area, variant, environment, progress, image);
        }
        // Leaves the switch for the speed code below, which ends the function, so every path
        // returns a value.
        case DataKind::Speeds:
            break;
    }
    // There is one speed table for both axes, so the axis of the area plays no part.
    const SpeedImage image = packSpeedTable(data.speeds);
    return transmitImageEnd(area, variant, environment, progress, image);
}

// Reads an item and, when the read completed, unpacks it into the data set; otherwise the data set
// is exactly as it was.
TransferEnd receiveIntoDataSet(TransferItem item, Variant variant, TransferEnvironment& environment,
                               ProgressOwner& progress) {
    const TransferArea& area = transferArea(item);
    AxisDataSet& data = environment.records.data;
    switch (area.kind) {
        case DataKind::Parameters: {
            // A local buffer takes the incoming blocks, so a read that stops halfway leaves its
            // partial bytes here and not in the data set.
            ParameterImage image{};
            const TransferEnd end = receiveImageEnd(area, variant, environment, progress, image);
            // Unpacking waits for the whole image: the first 32 bytes of a 64-byte parameter
            // image, for example, would mix new values with zeros from the initialisation.
            if (end == TransferEnd::Completed) {
                unpackParameters(image, data.params(area.axis));
            }
            return end;
        }
        case DataKind::Positions: {
            PositionImage image{};
            const TransferEnd end = receiveImageEnd(area, variant, environment, progress, image);
            // A position image arrives in dozens of blocks, and a failure or a stop at any of them
            // skips the unpacking.
            if (end == TransferEnd::Completed) {
                unpackPositionTable(image, data.steps(area.axis));
            }
            return end;
        }
        case DataKind::Speeds:
            break;
    }
    SpeedImage image{};
    const TransferEnd end = receiveImageEnd(area, variant, environment, progress, image);
    // Tests for Completed and not merely for an opened port, since Failed also means that the port
    // was open.
    if (end == TransferEnd::Completed) {
        unpackSpeedTable(image, data.speeds);
    }
    return end;
}

}  // namespace

// False covers both a port that did not open and a later failure; a caller that must tell them
// apart needs runItem.
bool transmitImage(const TransferArea& area, Variant variant, TransferEnvironment& environment,
                   ProgressOwner& progress, std::span<const std::uint8_t> image) {
    return transmitImageEnd(area, variant, environment, progress, image) == TransferEnd::Completed;
}

bool receiveImage(const TransferArea& area, Variant variant, TransferEnvironment& environment,
                  ProgressOwner& progress, std::span<std::uint8_t> image) {
    return receiveImageEnd(area, variant, environment, progress, image) == TransferEnd::Completed;
}

// Sends source as given. The data set in the records is neither read nor updated here, so storing
// the sent values there is left to the caller.
bool transmitParameters(Axis axis, const AxisParameters& source, Variant variant,
                        TransferEnvironment& environment, ProgressOwner& progress) {
    const ParameterImage image = packParameters(source);
    return transmitImage(transferArea(transferItemOf(DataKind::Parameters, axis)), variant, environment,
                         progress, image);
}

bool transmitPositionTable(Axis axis, const PositionTable& source, Variant variant,
                           TransferEnvironment& environment, ProgressOwner& progress) {
    const PositionImage image = packPositionTable(source);
    // Kind and axis select the table row: Positions with Axis::Y gives YPositions, and with it the
    // Y addresses and the Y status texts of a batch.
    return transmitImage(transferArea(transferItemOf(DataKind::Positions, axis)), variant, environment,
                         progress, image);
}

bool transmitSpeedTable(const SpeedTable& source, Variant variant, TransferEnvironment& environment,
                        ProgressOwner& progress) {
    const SpeedImage image = packSpeedTable(source);
    return transmitImage(transferArea(TransferItem::Speeds), variant, environment, progress, image);
}

// Has no destination parameter: the result lands in environment.records.data, under the given
// axis.
bool receiveParameters(Axis axis, Variant variant, TransferEnvironment& environment,
                       ProgressOwner& progress) {
    return receiveIntoDataSet(transferItemOf(DataKind::Parameters, axis), variant, environment, progress) ==
           TransferEnd::Completed;
}

bool receivePositionTable(Axis axis, Variant variant, TransferEnvironment& environment,
                          ProgressOwner& progress) {
    return receiveIntoDataSet(transferItemOf(DataKind::Positions, axis), variant, environment, progress) ==
           TransferEnd::Completed;
}

// Replaces the speeds that both axes share, so there is no axis to choose.
bool receiveSpeedTable(Variant variant, TransferEnvironment& environment, ProgressOwner& progress) {
    return receiveIntoDataSet(TransferItem::Speeds, variant, environment, progress) == TransferEnd::Completed;
}

// The result lets a batch distinguish a port that would not open from an item that failed on an
// open one. Each call makes a new link, so the port is opened and closed once per item.
TransferEnd runItem(Direction direction, TransferItem item, Variant variant, TransferEnvironment& environment,
                    ProgressOwner& progress) {
    return direction == Direction::Write ? transmitFromDataSet(item, variant, environment, progress)
                                         : receiveIntoDataSet(item, variant, environment, progress);
}

bool transmitItem(TransferItem item, Variant variant, TransferEnvironment& environment,
                  ProgressOwner& progress) {
    return runItem(Direction::Write, item, variant, environment, progress) == TransferEnd::Completed;
}

bool receiveItem(TransferItem item, Variant variant, TransferEnvironment& environment,
                 ProgressOwner& progress) {
    return runItem(Direction::Read, item, variant, environment, progress) == TransferEnd::Completed;
}

}  // namespace axiora
