#include "module/offline_model.h"

#include <cstdint>

#include "data/module_images.h"

namespace axiora {

int offlineStartIndex(const ModelSelection& model) {
    const int kind = model.moduleKind;
    for (std::size_t i = 0; i < offline_dialog::kModuleButtons.size(); ++i) {
        if (kind == static_cast<int>(i)) {
            return kind;
        }
    }
    return kNoModuleIndex;
}

OfflineOutcome confirmOfflineModel(int moduleIndex, SharedRecords& records, CommandPanel& panel) {
    ModelSelection& model = records.model;
    OfflineOutcome outcome;
    outcome.moduleKind = static_cast<std::uint8_t>(moduleIndex);
    model.moduleKind = outcome.moduleKind;

    if (model.moduleKind != model.previousOfflineKind) {
        resetParameters(records.data);
        clearPositionTables(records.data);
        clearSpeedTable(records.data);
        outcome.dataSetReset = true;
    }

    for (PanelControl control : kOfflineLockedControls) {
        panel.enableControl(control, false);
    }

    model.offlineSelected = true;
    model.previousOfflineKind = model.moduleKind;
    return outcome;
}

}  // namespace axiora
