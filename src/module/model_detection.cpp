#include "module/model_detection.h"

#include <string>

#include "module/module_identification.h"

namespace axiora {

namespace {
using T = TextId;
constexpr std::optional<std::uint16_t> kKeepCode = std::nullopt;
}  // namespace

// clang-format off
const std::array<DetectionRow, 9> kDecisionTable{{
    // bytes   module index   CPU type text    module kind text   type code  M90-PX2  message
    {'4', '1', kModulePulse1, T::CpuTextTa40,  T::KindTextPulse1,  3,        false,   T::FoundTa40Px1},
    {'4', '2', kModulePulse2, T::CpuTextTa40,  T::KindTextPulse2,  4,        false,   T::FoundM40Px2},
    {'3', '1', kModulePulse2, T::CpuTextTa30,  T::KindTextPulse2,  11,       false,   T::FoundM30Px1},
    {'3', '2', kModuleAnalog, T::CpuTextTa30,  T::KindTextAnalog,  2,        false,   T::FoundM30Ax2},
    {'3', '0', kModulePulse2, T::CpuTextTc900, T::KindTextPulse2,  0,        true,    T::FoundM90Px2},
    // The M90-PX1 carries no code of its own: the module type code keeps the value it had.
    {'6', '1', kModulePulse2, T::CpuTextTb30,  T::KindTextPulse2,  kKeepCode, false,  T::FoundM90Px1},
    {'6', '2', kModuleAnalog, T::CpuTextTb30,  T::KindTextAnalog,  7,        false,   T::FoundM90Ax2},
    {'7', '1', kModulePulse1, T::CpuTextTb40,  T::KindTextPulse1,  8,        false,   T::FoundM50Px1},
    {'7', '2', kModulePulse2, T::CpuTextTb40,  T::KindTextPulse2,  10,       false,   T::FoundM50Px2},
}};
// clang-format on

const DetectionRow* findDetectionRow(char byte1, char byte2) {
    for (const DetectionRow& row : kDecisionTable) {
        if (row.byte1 == byte1 && row.byte2 == byte2) {
            return &row;
        }
    }
    return nullptr;
}

bool DetectModule(DetectionSite& dialog, CSerialLink& link, AccessPath path, CancelRequest* cancel) {
    dialog.comm.baudIndex = baudIndexOf(path);
    if (path == AccessPath::Direct) {
        dialog.controls.enableControl(OnlineControl::SlotGroup, false);
        for (int slot = 0; slot < online_dialog::kSlotCount; ++slot) {
            dialog.controls.enableControl(online_dialog::slotButton(slot), false);
        }
        dialog.controls.enableControl(OnlineControl::Pulse1, false);
        dialog.controls.enableControl(OnlineControl::Pulse2, false);
    }
    const ModuleIdentification identification = identifyModule(link, path, dialog.messages, cancel);
    recordIdentification(identification, dialog.model);
    presentIdentification(identification, dialog.controls, dialog.indexes);
    // A pair the table does not list selects no module button: the kind becomes the one the dialog
    // has selected, or stays as it was when none is.
    if (identification.outcome == DetectionOutcome::UnknownModule && dialog.indexes.module >= 0) {
        dialog.model.moduleKind = static_cast<std::uint8_t>(dialog.indexes.module);
    }
    if (const std::optional<std::string> message = detectionMessage(identification)) {
        dialog.messages.showMessage(*message);
    }
    return identification.outcome != DetectionOutcome::Cancelled;
}

}  // namespace axiora
