/*
 * Runs the chosen items one after another through reads into a private copy of the data set, and
 * separately copies chosen items from such a copy into a document. One image buffer serves each
 * item in turn, so it is unpacked before the next read overwrites it. The first item that does not
 * complete ends the run, while the items read before it stay unpacked in the result.
 */
#include "transfer/module_read.h"

#include <cstdint>
#include <vector>

#include "transfer/item_verify.h"

namespace axiora {

ModuleRead readModuleItems(std::span<const TransferItem> items, TransferEnvironment& environment,
                           ProgressOwner& progress) {
    ModuleRead outcome;
    outcome.module = environment.records.data;
    std::vector<std::uint8_t> image;
    for (const TransferItem item : items) {
        if (cancelRequested(environment.cancel)) {
            outcome.end = ModuleReadEnd::Cancelled;
            outcome.stoppedAt = item;
            return outcome;
        }
        const TransferOutcome read = readItemImage(item, environment, progress, image);
        if (!read.completed()) {
            // A stop requested during a read that then ends some other way still counts as
            // Cancelled, not as Failed.
            outcome.end = read.end == TransferEnd::Cancelled || cancelRequested(environment.cancel)
                              ? ModuleReadEnd::Cancelled
                              : ModuleReadEnd::Failed;
            outcome.stoppedAt = item;
            return outcome;
        }
        unpackItemImage(item, image, outcome.module);
    }
    return outcome;
}

void takeModuleItems(const AxisDataSet& module, std::span<const TransferItem> items, AxisDataSet& document) {
    for (const TransferItem item : items) {
        const TransferArea& area = transferArea(item);
        switch (area.kind) {
            case DataKind::Parameters:
                document.params(area.axis) = module.params(area.axis);
                break;
            case DataKind::Positions:
                document.steps(area.axis) = module.steps(area.axis);
                break;
            case DataKind::Speeds:
                // One speed table serves both axes, so area.axis plays no part here.
                document.speeds = module.speeds;
                break;
        }
    }
}

}  // namespace axiora
