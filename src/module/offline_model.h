// The Offline Model Set: the user declares which kind of positioning module the data are meant for,
// without a connection. Confirming it records the kind in the model selection, resets the whole data
// set when the kind differs from the previous offline choice, and locks the command panel's
// monitoring and command controls (a PanelState for the window), since none of them can be used
// without a module. The dialog (COfflineModelDlg) owns no logic of its own: it shows
// offlineStartIndex and, on "OK", hands its radio index to confirmOfflineModel, after asking
// (offlineOkDiscardsData, confirmDataSetReset) when the reset would lose the data set.
#pragma once

#include <array>
#include <cstdint>

#include "interfaces/command_panel.h"
#include "interfaces/user_messages.h"
#include "records/panel_state.h"
#include "records/shared_records.h"

namespace axiora {

// "Select Positioning Module": radio index 0 = "Pulse 1" (one axis), 1 = "Pulse 2" (two axes).
inline constexpr int kOfflineModuleCount = 2;

// The dialog's radio index when no button is selected.
inline constexpr int kNoModuleIndex = -1;

// The controls of the command panel that an offline selection disables: the "Mon Axis" check boxes,
// the "CMD Axis" radio buttons and the nine value fields.
// clang-format off
inline constexpr std::array<PanelControl, 13> kOfflineLockedControls{
    PanelControl::XCheck,           PanelControl::YCheck,
    PanelControl::XCmd,             PanelControl::YCmd,
    PanelControl::PresetField,      PanelControl::StepNoField,
    PanelControl::OverrideField,    PanelControl::TeachNoField,
    PanelControl::TeachPulseField,  PanelControl::SpeedTeachNoField,
    PanelControl::SpeedTeachField,  PanelControl::SpeedChangeField,
    PanelControl::InchingField};
// clang-format on

// The radio index the dialog starts with: the current module kind. A kind that has no button here
// (3, the analog module of an online selection, or 255) leaves both buttons unselected.
int offlineStartIndex(const ModelSelection& model);

// Whether "OK" with this radio index would reset a data set that holds anything but what the reset
// leaves: the user's work would be lost, so the dialog asks first.
bool offlineOkDiscardsData(int moduleIndex, const SharedRecords& records);

// Asks whether to reset the data set; true for "OK", false for "Cancel" (and Escape).
bool confirmDataSetReset(UserMessages& messages);

// What "OK" did.
struct OfflineOutcome {
    std::uint8_t moduleKind = 0;
    bool dataSetReset = false;
    PanelState panel;  // the controls it locks
};

// "OK" with the radio index the dialog holds (-1 when neither button is selected):
//  1. module kind := the index as an 8-bit value (-1 becomes 255, which counts as two axes);
//  2. a kind that differs from the previous offline kind resets the data set: default parameters,
//     empty position and speed tables;
//  3. the command panel's check boxes, radio buttons and value fields are to be disabled (`panel`);
//  4. offline-selection flag := 1, previous offline kind := module kind.
// The online-selection flag is left as it is; the enable rules give an online selection precedence.
OfflineOutcome confirmOfflineModel(int moduleIndex, SharedRecords& records);

}  // namespace axiora
