// What the editors share beyond their grids: Write and Read talk to the module only when an offline
// model selection is not in force, and only while monitoring does not hold the port; O K works in
// every state.
#pragma once

#include "interfaces/user_messages.h"
#include "records/model_selection.h"
#include "records/monitor_state.h"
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

// True when a transfer must not start because monitoring runs: it holds the port, so the transfer
// could not open it, and the program says what to do rather than blame the cable. Nothing is sent.
inline bool refuseTransferWhileMonitoring(const MonitorState& monitor, UserMessages& messages) {
    if (monitor.active == 0) {
        return false;
    }
    messages.showMessage(std::string(text(TextId::StopMonitoringFirst)));
    return true;
}

// Both refusals in the order the editors apply them.
inline bool refuseEditorTransfer(const ModelSelection& model, const MonitorState& monitor,
                                 UserMessages& messages) {
    return refuseTransferOffline(model, messages) || refuseTransferWhileMonitoring(monitor, messages);
}

}  // namespace axiora
