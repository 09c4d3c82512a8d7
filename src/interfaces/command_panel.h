// The command panel on the left of the main window, as the core sees it: controls addressed by
// name, enabled and disabled, checked, captioned and read; the state goes to the window as values. The window
// implements it; tests record it.
//
// Setting a check box or radio button through this interface never counts as the user's click: the
// click handlers (monitoring's axis check boxes and command axis radio buttons) run only for clicks.
// "X Cmd" and "Y Cmd" form one group: checking one unchecks the other.
#pragma once

#include <string>

namespace axiora {

// The controls by name; their resource ids are the window's business (the Qt side maps them).
enum class PanelControl : int {
    // "Mon Axis": the check boxes "X " and "Y ", and the button "Mon On" / "Mon Off".
    XCheck,
    YCheck,
    MonButton,
    // "CMD Axis": the radio buttons "X Cmd" and "Y Cmd".
    XCmd,
    YCmd,
    // "CMD": the command buttons.
    Res,
    Ast,
    Stp,
    Org,
    Flt,
    Rtp,
    Mpg,
    Nm,
    Mof,
    Int,
    Pre,
    Smc,
    Or,
    Tea,
    IncMinus,
    IncPlus,
    Off,
    Vlt,
    Vcg,
    // "JOG ": "<<", "<", ">", ">>".
    JogHighBackward,
    JogLowBackward,
    JogLowForward,
    JogHighForward,
    // The edit fields of the command buttons.
    PresetField,        // PRE "Pulse"
    StepNoField,        // SMC "No."
    OverrideField,      // OR "x10%"
    TeachNoField,       // TEA "No."
    TeachPulseField,    // TEA "Pulse"
    InchingField,       // INC+/INC- "Pulse"
    SpeedTeachNoField,  // VLT "No."
    SpeedTeachField,    // VLT "x10pps"
    SpeedChangeField,   // VCG "x10pps"
};

// The four jog buttons in the order of the jog-idle flags of MonitorState.
inline constexpr PanelControl kJogButtons[4] = {PanelControl::JogHighBackward, PanelControl::JogLowBackward,
                                                PanelControl::JogLowForward, PanelControl::JogHighForward};

// The nine edit fields, in the order the model selection enables them.
inline constexpr PanelControl kPanelFields[9] = {
    PanelControl::PresetField,     PanelControl::StepNoField,      PanelControl::OverrideField,
    PanelControl::TeachNoField,    PanelControl::TeachPulseField,  PanelControl::SpeedTeachNoField,
    PanelControl::SpeedTeachField, PanelControl::SpeedChangeField, PanelControl::InchingField};

class CommandPanel {
  public:
    virtual ~CommandPanel() = default;
    virtual void enableControl(PanelControl control, bool enabled) = 0;
    // Check boxes "X ", "Y " and radio buttons "X Cmd", "Y Cmd".
    virtual void setChecked(PanelControl control, bool checked) = 0;
    virtual bool isChecked(PanelControl control) const = 0;
    // The caption of a push button: "Mon On" / "Mon Off", the jog captions.
    virtual void setCaption(PanelControl control, const std::string& caption) = 0;
    // The text of an edit field.
    virtual std::string fieldText(PanelControl control) const = 0;
    virtual void setFieldText(PanelControl control, const std::string& text) = 0;
};

}  // namespace axiora
