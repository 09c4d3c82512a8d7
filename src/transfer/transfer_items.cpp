/*
 * Ties the packing of data into byte images to the transfers that carry those images. A write
 * packs values into an image and sends it; a read fills a zeroed image and unpacks it afterwards.
 * Both directions meet in runOnOwnLink, which builds the link, the presenter and the context from
 * the environment for that one call. The item functions pack from the records' data set, while the
 * functions that take a source pack from the caller's object; transmitImage and receiveImage leave
 * the data set's contents out of it altogether. Nothing is kept here between calls.
 */
#include "transfer/transfer_items.h"

#include "data/module_images.h"

namespace axiora {
namespace {

// Runs one transfer on a link that lives exactly as long as the transfer.
TransferOutcome runOnOwnLink(const TransferArea& area, Variant variant, TransferEnvironment& environment,
                             ProgressOwner& progress, std::span<const std::uint8_t> source,
                             std::span<std::uint8_t> destination, Direction direction) {
    SharedRecords& records = environment.records;
    CSerialLink link(records.comm,
                     LinkEnvironment{environment.ports, environment.clock, environment.messages});
    MessageBoxPresenter presenter(environment.messages, environment.reportCancel);
    // The context is put together from the link and the presenter, so both have to exist before
    // it.
    TransferContext context{link, records.model, records.monitor, presenter, progress, environment.cancel};
    // The direction decides which span counts: a write uses only the source and a read only the
    // destination, so callers pass an empty span for the other.
    const TransferOutcome outcome = direction == Direction::Write
                                        ? writeArea(area, variant, context, source)
                                        : readArea(area, variant, context, destination);
    // The outcome is already held in a local, so the link is closed after a completed, failed or
    // cancelled transfer alike, and closing it does not change what is returned.
    link.Close();
    return outcome;
}

TransferOutcome transmitImageEnd(const TransferArea& area, Variant variant, TransferEnvironment& environment,
                                 ProgressOwner& progress, std::span<const std::uint8_t> image) {
    return runOnOwnLink(area, variant, environment, progress, image, {}, Direction::Write);
}

// The span views the caller's buffer. Its bytes count as the module's image only when the returned
// outcome is completed, which the caller has to test before unpacking them.
TransferOutcome receiveImageEnd(const TransferArea& area, Variant variant, TransferEnvironment& environment,
                                ProgressOwner& progress, std::span<std::uint8_t> image) {
    return runOnOwnLink(area, variant, environment, progress, {}, image, Direction::Read);
}

// Sends an item packed from the data set.
TransferOutcome transmitFromDataSet(TransferItem item, Variant variant, TransferEnvironment& environment,
                                    ProgressOwner& progress) {
    const TransferArea& area = transferArea(item);
    const AxisDataSet& data = environment.records.data;
    // Parameters and positions return from inside the switch; speeds break out to the code below
    // it, so that the function ends in a return for every kind.
    switch (area.kind) {
        case DataKind::Parameters: {
            // The image is a local that the transfer sees only through a span, so the send has to
            // end before this scope does. Returning the result of the call directly ensures that.
            const ParameterImage image = packParameters(data.params(area.axis));
            return transmitImageEnd(area, variant, environment, progress, image);
        }
        case DataKind::Positions: {
            const PositionImage image = packPositionTable(data.steps(area.axis));
            return transmitImageEnd(area, variant, environment, progress, image);
        }
        case DataKind::Speeds:
            break;
    }
    const SpeedImage image = packSpeedTable(data.speeds);
    return transmitImageEnd(area, variant, environment, progress, image);
}

// Reads an item and, when the read completed, unpacks it into the data set; otherwise the data set
// is exactly as it was.
TransferOutcome receiveIntoDataSet(TransferItem item, Variant variant, TransferEnvironment& environment,
                                   ProgressOwner& progress) {
    const TransferArea& area = transferArea(item);
    AxisDataSet& data = environment.records.data;
    switch (area.kind) {
        case DataKind::Parameters: {
            // The blocks land in this scratch image and not in the data set. For positions, a
            // direct read cut into 64-byte blocks that stops after block 10 has 640 of the 3000
            // bytes; they are dropped with the image, and no half-read table reaches the document.
            ParameterImage image{};
            const TransferOutcome end = receiveImageEnd(area, variant, environment, progress, image);
            if (end.completed()) {
                unpackParameters(image, data.params(area.axis));
            }
            return end;
        }
        case DataKind::Positions: {
            PositionImage image{};
            const TransferOutcome end = receiveImageEnd(area, variant, environment, progress, image);
            if (end.completed()) {
                unpackPositionTable(image, data.steps(area.axis));
            }
            return end;
        }
        case DataKind::Speeds:
            break;
    }
    SpeedImage image{};
    const TransferOutcome end = receiveImageEnd(area, variant, environment, progress, image);
    // The speed table belongs to both axes, so it is unpacked without looking at area.axis.
    if (end.completed()) {
        unpackSpeedTable(image, data.speeds);
    }
    return end;
}

}  // namespace

TransferOutcome transmitImage(const TransferArea& area, Variant variant, TransferEnvironment& environment,
                              ProgressOwner& progress, std::span<const std::uint8_t> image) {
    return transmitImageEnd(area, variant, environment, progress, image);
}

TransferOutcome receiveImage(const TransferArea& area, Variant variant, TransferEnvironment& environment,
                             ProgressOwner& progress, std::span<std::uint8_t> image) {
    return receiveImageEnd(area, variant, environment, progress, image);
}

// Packs from `source` and not from the records' data set, so an editor can send values that the
// document does not hold; the data set is not updated from them here.
TransferOutcome transmitParameters(Axis axis, const AxisParameters& source, Variant variant,
                                   TransferEnvironment& environment, ProgressOwner& progress) {
    const ParameterImage image = packParameters(source);
    // The kind and axis pick the area row, for example Positions with Axis::Y gives YPositions.
    // The kind named here has to match the pack function used above, because the row sets the
    // image length and the addresses.
    return transmitImage(transferArea(transferItemOf(DataKind::Parameters, axis)), variant, environment,
                         progress, image);
}

TransferOutcome transmitPositionTable(Axis axis, const PositionTable& source, Variant variant,
                                      TransferEnvironment& environment, ProgressOwner& progress) {
    const PositionImage image = packPositionTable(source);
    return transmitImage(transferArea(transferItemOf(DataKind::Positions, axis)), variant, environment,
                         progress, image);
}

TransferOutcome transmitSpeedTable(const SpeedTable& source, Variant variant,
                                   TransferEnvironment& environment, ProgressOwner& progress) {
    const SpeedImage image = packSpeedTable(source);
    return transmitImage(transferArea(TransferItem::Speeds), variant, environment, progress, image);
}

// No destination is passed, unlike in the transmit counterpart: the values go into the records'
// data set for this axis, and the caller learns from the outcome whether they changed.
TransferOutcome receiveParameters(Axis axis, Variant variant, TransferEnvironment& environment,
                                  ProgressOwner& progress) {
    return receiveIntoDataSet(transferItemOf(DataKind::Parameters, axis), variant, environment, progress);
}

TransferOutcome receivePositionTable(Axis axis, Variant variant, TransferEnvironment& environment,
                                     ProgressOwner& progress) {
    return receiveIntoDataSet(transferItemOf(DataKind::Positions, axis), variant, environment, progress);
}

TransferOutcome receiveSpeedTable(Variant variant, TransferEnvironment& environment,
                                  ProgressOwner& progress) {
    return receiveIntoDataSet(TransferItem::Speeds, variant, environment, progress);
}

// Only the chosen branch runs, so one call makes one transfer over one link. The item alone
// settles kind and axis, which lets a caller loop over items without a switch of its own.
TransferOutcome runItem(Direction direction, TransferItem item, Variant variant,
                        TransferEnvironment& environment, ProgressOwner& progress) {
    return direction == Direction::Write ? transmitFromDataSet(item, variant, environment, progress)
                                         : receiveIntoDataSet(item, variant, environment, progress);
}

TransferOutcome transmitItem(TransferItem item, Variant variant, TransferEnvironment& environment,
                             ProgressOwner& progress) {
    return runItem(Direction::Write, item, variant, environment, progress);
}

TransferOutcome receiveItem(TransferItem item, Variant variant, TransferEnvironment& environment,
                            ProgressOwner& progress) {
    return runItem(Direction::Read, item, variant, environment, progress);
}

}  // namespace axiora
