// What the position and speed editors share beyond their grids: Write and Read talk to the module
// only when an offline model selection is not in force; O K works in every state.
#pragma once

#include "interfaces/user_messages.h"
#include "records/model_selection.h"
#include "resources/strings.h"

namespace axiora {

// The offline state: an Offline Model Set is in force.
inline bool inOfflineState(const ModelSelection& model) {
    return model.offlineSelected;
}

// True (after "Not supported in Off-line state.") when a transfer must not start.
inline bool refuseTransferOffline(const ModelSelection& model, UserMessages& messages) {
    if (!inOfflineState(model)) {
        return false;
    }
    messages.showMessage(std::string(text(TextId::NotSupportedOffline)));
    return true;
}

}  // namespace axiora
