// The Online Model Set dialog (131) as the detection and the dialog's logic see it: its controls by
// id, the three radio indexes it holds, and the operations that enable controls and move the
// indexes between the dialog and its radio buttons. The window implements OnlineDialogControls.
#pragma once

#include <array>

namespace axiora {

namespace online_dialog {
// "PLC Type Select": radio index 0 = direct path, 1 = via-CPU path.
inline constexpr int kPlcDirect = 1335;  // "TA10, TA20"
inline constexpr int kPlcViaCpu = 1336;  // "TA60"
inline constexpr int kReadInformation = 1021;
// "Positioning Module": radio index 0..3 in the order of kModuleButtons.
inline constexpr int kModuleGroup = 1022;
inline constexpr int kPulse1 = 1337;
inline constexpr int kPulse2 = 1339;
inline constexpr int kPulse3 = 1350;
inline constexpr int kAnalog = 1340;
inline constexpr std::array<int, 4> kModuleButtons{kPulse1, kPulse2, kPulse3, kAnalog};
// "Slot": "Slot 0" .. "Slot 11" are 1023 .. 1034, radio index 0..11.
inline constexpr int kSlotGroup = 1035;
inline constexpr int kFirstSlotButton = 1023;
inline constexpr int kSlotCount = 12;
constexpr int slotButton(int slot) {
    return kFirstSlotButton + slot;
}
// "OK" and "CANCEL".
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
}  // namespace online_dialog

// Module radio index of each module kind: the kind is the index of its button.
inline constexpr int kModulePulse1 = 0;
inline constexpr int kModulePulse2 = 1;
inline constexpr int kModuleAnalog = 3;

// The dialog's three radio indexes; -1 when no button of the group is selected.
struct OnlineDialogIndexes {
    int plcType = -1;
    int module = -1;
    int slot = -1;
    bool operator==(const OnlineDialogIndexes&) const = default;
};

class OnlineDialogControls {
  public:
    virtual ~OnlineDialogControls() = default;
    // Enables or disables a control (a group box, a radio button, a push button).
    virtual void enableControl(int controlId, bool enabled) = 0;
    // Shows the indexes: in each group the button of the index is checked, the others unchecked; an
    // index outside the group's range (-1 among them) leaves no button of it checked.
    virtual void showIndexes(const OnlineDialogIndexes& indexes) = 0;
    // Takes the indexes from the radio buttons as the user left them (-1 where none is checked).
    virtual OnlineDialogIndexes takeIndexes() const = 0;
};

}  // namespace axiora
