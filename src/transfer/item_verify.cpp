/*
 * Converts an item between the data set and its packed module image, and checks a module against
 * the data set by reading the item back. verifyItem packs the expected bytes, has readItemImage
 * fetch the module's, and compares the two byte by byte.
 */
#include "transfer/item_verify.h"

#include <algorithm>

#include "data/module_images.h"
#include "transfer/batch_plan.h"

namespace axiora {
namespace {

template <std::size_t N>
std::vector<std::uint8_t> bytesOf(const std::array<std::uint8_t, N>& image) {
    return std::vector<std::uint8_t>(image.begin(), image.end());
}

}  // namespace

std::vector<std::uint8_t> itemImage(TransferItem item, const AxisDataSet& data) {
    const TransferArea& area = transferArea(item);
    switch (area.kind) {
        case DataKind::Parameters:
            return bytesOf(packParameters(data.params(area.axis)));
        case DataKind::Positions:
            return bytesOf(packPositionTable(data.steps(area.axis)));
        case DataKind::Speeds:
            // Speeds are one table for the whole data set, not one per axis, so the area's axis is
            // not used.
            break;
    }
    return bytesOf(packSpeedTable(data.speeds));
}

void unpackItemImage(TransferItem item, std::span<const std::uint8_t> image, AxisDataSet& data) {
    const TransferArea& area = transferArea(item);
    // The copies below fill fixed-size arrays, so an image of another length is dropped and the
    // data set stays as it was.
    if (image.size() != area.imageLength) {
        return;
    }
    switch (area.kind) {
        case DataKind::Parameters: {
            ParameterImage packed{};
            std::copy(image.begin(), image.end(), packed.begin());
            unpackParameters(packed, data.params(area.axis));
            return;
        }
        case DataKind::Positions: {
            PositionImage packed{};
            std::copy(image.begin(), image.end(), packed.begin());
            unpackPositionTable(packed, data.steps(area.axis));
            return;
        }
        case DataKind::Speeds:
            break;
    }
    SpeedImage packed{};
    std::copy(image.begin(), image.end(), packed.begin());
    unpackSpeedTable(packed, data.speeds);
}

bool readItemImage(TransferItem item, TransferEnvironment& environment, ProgressOwner& progress,
                   std::vector<std::uint8_t>& image) {
    // The bar gets the same range as in a batch run, for example 0 to 92 for a position table.
    for (const BatchItem& row : kBatchItems) {
        if (row.item == item) {
            progress.setProgressRange(0, row.rangeHighest);
            progress.setProgressPosition(0);
        }
    }
    // The buffer must have exactly the area's length, as readArea fails on any other. Earlier
    // contents are lost even when the read fails.
    image.assign(transferArea(item).imageLength, 0);
    return receiveImage(transferArea(item), Variant::Batch, environment, progress, image);
}

VerifyOutcome verifyItem(TransferItem item, TransferEnvironment& environment, ProgressOwner& progress) {
    const std::vector<std::uint8_t> sent = itemImage(item, environment.records.data);
    VerifyOutcome outcome;
    outcome.readCompleted = readItemImage(item, environment, progress, outcome.received);
    if (!outcome.readCompleted) {
        // Without a completed read the received bytes are not the module's, so nothing is
        // compared.
        return outcome;
    }
    for (std::size_t i = 0; i < sent.size(); ++i) {
        if (sent[i] != outcome.received[i]) {
            // The index counts from 0 and only the first mismatch is kept: sent 10 20 30 against
            // received 10 21 31 gives 1.
            outcome.firstDifference = i;
            break;
        }
    }
    return outcome;
}

}  // namespace axiora
