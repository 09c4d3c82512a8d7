// A verified write: after an item was written, the module's image of it is read back and compared
// with the image that was sent. The read is the batch variant's, on a link of its own, and leaves
// the data set alone: it is the module that is checked, not the document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "data/axis_data_set.h"
#include "interfaces/progress_owner.h"
#include "transfer/transfer_area.h"
#include "transfer/transfer_items.h"

namespace axiora {

// The image a write of the item sends, packed from the data set (64, 3000 or 256 bytes).
std::vector<std::uint8_t> itemImage(TransferItem item, const AxisDataSet& data);
// The inverse: an image of the item's length unpacked into the item's data of `data`.
void unpackItemImage(TransferItem item, std::span<const std::uint8_t> image, AxisDataSet& data);

// Reads the module's image of the item (the batch variant, on a link of its own) into `image`,
// resized to the item's length. Before the read the owner's bar gets the item's batch range and
// position 0, as a batch run sets it. False when the read did not complete; `image` then holds zeros.
bool readItemImage(TransferItem item, TransferEnvironment& environment, ProgressOwner& progress,
                   std::vector<std::uint8_t>& image);

struct VerifyOutcome {
    bool readCompleted = false;                  // false: the read failed and has shown its message
    std::optional<std::size_t> firstDifference;  // the first byte offset where the images differ
    std::vector<std::uint8_t> received;          // the module's image as read back

    bool matches() const { return readCompleted && !firstDifference; }
};

// Reads the item back and compares it with `itemImage` of the data set of the environment. Before
// the read the owner's bar gets the item's batch range and position 0, as a batch run sets it.
VerifyOutcome verifyItem(TransferItem item, TransferEnvironment& environment, ProgressOwner& progress);

}  // namespace axiora
