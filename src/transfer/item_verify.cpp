#include "transfer/item_verify.h"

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
            break;
    }
    return bytesOf(packSpeedTable(data.speeds));
}

VerifyOutcome verifyItem(TransferItem item, TransferEnvironment& environment, ProgressOwner& progress) {
    const std::vector<std::uint8_t> sent = itemImage(item, environment.records.data);
    for (const BatchItem& row : kBatchItems) {
        if (row.item == item) {
            progress.setProgressRange(0, row.rangeHighest);
            progress.setProgressPosition(0);
        }
    }
    std::vector<std::uint8_t> received(sent.size(), 0);
    VerifyOutcome outcome;
    outcome.readCompleted = receiveImage(transferArea(item), Variant::Batch, environment, progress, received);
    if (!outcome.readCompleted) {
        return outcome;
    }
    for (std::size_t i = 0; i < sent.size(); ++i) {
        if (sent[i] != received[i]) {
            outcome.firstDifference = i;
            break;
        }
    }
    return outcome;
}

}  // namespace axiora
