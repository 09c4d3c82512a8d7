// The Online Model Set dialog as the detection and the dialog's logic see it: its controls by
// name, the three radio indexes it holds, and the operations that enable controls and move the
// indexes between the dialog and its radio buttons. The window implements OnlineDialogControls.
#pragma once

#include <array>

namespace axiora {

// The dialog's controls by name: "PLC Type Select" (radio index 0 = direct path, 1 = via-CPU path),
// "Read Information", "Positioning Module" with its four buttons (radio index 0..3 in the order of
// online_dialog::kModuleButtons), "Slot" with "Slot 0" .. "Slot 11" (radio index 0..11), "OK" and
// "CANCEL".
enum class OnlineControl {
    PlcDirect,  // "TA10, TA20"
    PlcViaCpu,  // "TA60"
    ReadInformation,
    ModuleGroup,
    Pulse1,
    Pulse2,
    Pulse3,
    Analog,
    SlotGroup,
    Ok,
    Cancel,
    Slot0,  // "Slot n" is Slot0 + n (online_dialog::slotButton)
};

namespace online_dialog {
inline constexpr std::array<OnlineControl, 4> kModuleButtons{OnlineControl::Pulse1, OnlineControl::Pulse2,
                                                             OnlineControl::Pulse3, OnlineControl::Analog};
inline constexpr int kSlotCount = 12;
// The button of slot 0..11.
constexpr OnlineControl slotButton(int slot) {
    return static_cast<OnlineControl>(static_cast<int>(OnlineControl::Slot0) + slot);
}
// The slot of a slot button, -1 for any other control.
constexpr int slotOf(OnlineControl control) {
    const int slot = static_cast<int>(control) - static_cast<int>(OnlineControl::Slot0);
    return slot >= 0 && slot < kSlotCount ? slot : -1;
}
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
    virtual void enableControl(OnlineControl control, bool enabled) = 0;
    // Shows the indexes: in each group the button of the index is checked, the others unchecked; an
    // index outside the group's range (-1 among them) leaves no button of it checked.
    virtual void showIndexes(const OnlineDialogIndexes& indexes) = 0;
    // Takes the indexes from the radio buttons as the user left them (-1 where none is checked).
    virtual OnlineDialogIndexes takeIndexes() const = 0;
};

}  // namespace axiora
