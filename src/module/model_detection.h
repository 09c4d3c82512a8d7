// Identifying the positioning module over the serial line: the decision table that names the module
// of the direct path, and the detection of the Online Model Set dialog, which runs the exchanges
// (module_identification.h) and shows what they found in the model selection and the dialog.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "interfaces/cancel_request.h"
#include "interfaces/online_dialog_controls.h"
#include "interfaces/user_messages.h"
#include "records/model_selection.h"
#include "resources/strings.h"
#include "serial/comm_settings.h"
#include "serial/serial_link.h"

namespace axiora {

// What DetectModule works on: the records it changes and the dialog it updates.
struct DetectionSite {
    ModelSelection& model;
    CommSettings& comm;
    UserMessages& messages;
    OnlineDialogControls& controls;
    OnlineDialogIndexes& indexes;
};

// One row of the direct path's decision table, found by reply bytes 1 and 2.
struct DetectionRow {
    char byte1;
    char byte2;
    int moduleIndex;  // the radio button enabled and selected: 0 "Pulse 1", 1 "Pulse 2", 3 "Analog"
    TextId cpuTypeText;
    TextId moduleKindText;
    std::optional<std::uint16_t> typeCode;  // none: the module type code keeps its value
    bool m90Px2;                            // sets the M90-PX2 mark
    TextId message;
};

extern const std::array<DetectionRow, 9> kDecisionTable;

// The row of the pair, or null for a pair the table does not list.
const DetectionRow* findDetectionRow(char byte1, char byte2);

// The via-CPU path's positioning module entry of the slot scan begins with these two characters.
inline constexpr char kSlotModuleMark[2] = {'B', '9'};
// Module type code of every module found on the via-CPU path.
inline constexpr std::uint16_t kViaCpuTypeCode = 13;

// The baud index each path forces.
constexpr std::int32_t baudIndexOf(AccessPath path) {
    return path == AccessPath::ViaCpu ? kCpuBaudIndex : kDirectBaudIndex;
}

// Runs the detection on `link` (closed; DetectModule opens it and leaves closing to its caller) for
// `path`: forces the baud index of the path, exchanges, updates the dialog and the model selection
// and shows the one message of the outcome. `cancel` is asked before each exchange; false when it
// stopped the detection there: the model selection and the module and slot buttons found are then
// untouched, and the message says how many exchanges were made.
bool DetectModule(DetectionSite& dialog, CSerialLink& link, AccessPath path, CancelRequest* cancel = nullptr);

}  // namespace axiora
