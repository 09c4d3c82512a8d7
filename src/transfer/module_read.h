// Reading the module's items aside: each chosen item is read as a verified write reads it back, and
// unpacked into a scratch copy of the data set rather than into the document, so that the two can be
// held side by side. Whatever happens, the document is not touched; only takeModuleItems copies the
// module's values into it, item by item.
#pragma once

#include <optional>
#include <span>

#include "data/axis_data_set.h"
#include "interfaces/progress_owner.h"
#include "transfer/transfer_items.h"

namespace axiora {

enum class ModuleReadEnd {
    Completed,  // every chosen item was read
    Failed,     // an item's read did not complete and has shown its message; the run ended there
    Cancelled,  // the environment's cancel request stopped the run
};

struct ModuleRead {
    ModuleReadEnd end = ModuleReadEnd::Completed;
    std::optional<TransferItem> stoppedAt;  // the item whose read failed or was cancelled
    // The document's data with the module's values of every chosen item (when completed).
    AxisDataSet module;

    bool completed() const { return end == ModuleReadEnd::Completed; }
};

// Reads the items in item order. The environment's cancel request is asked before each block; a cancelled run
// ends there.
ModuleRead readModuleItems(std::span<const TransferItem> items, TransferEnvironment& environment,
                           ProgressOwner& progress);

// The items' data of `module` into `document`; the other items of the document stay as they are.
void takeModuleItems(const AxisDataSet& module, std::span<const TransferItem> items, AxisDataSet& document);

}  // namespace axiora
