// The command panel on the left of the main window, as the core sees it: controls addressed by
// their ids, enabled and disabled, checked, captioned and read. The window implements it; tests
// record it.
//
// Setting a check box or radio button through this interface never counts as the user's click: the
// click handlers (monitoring's axis check boxes and command axis radio buttons) run only for clicks.
// "X Cmd" and "Y Cmd" form one group: checking one unchecks the other.
#pragma once

#include <string>

namespace axiora {

enum class PanelControl : int {
    // "Mon Axis": the check boxes "X " and "Y ", and the button "Mon On" / "Mon Off".
    XCheck = 1011,
    YCheck = 1012,
    MonButton = 1289,
    // "CMD Axis": the radio buttons "X Cmd" and "Y Cmd".
    XCmd = 1051,
    YCmd = 1052,
    // "CMD": the command buttons.
    Res = 1282,
    Ast = 1284,
    Stp = 1286,
    Org = 1287,
    Flt = 1288,
    Rtp = 1290,
    Mpg = 1291,
    Nm = 1292,
    Mof = 1293,
    Int = 1294,
    Pre = 1305,
    Smc = 1306,
    Or = 1307,
    Tea = 1308,
    IncMinus = 1309,
    IncPlus = 1310,
    Off = 6059,
    Vlt = 6007,
    Vcg = 6009,
    // "JOG ": "<<", "<", ">", ">>".
    JogHighBackward = 1301,
    JogLowBackward = 1302,
    JogLowForward = 1303,
    JogHighForward = 1304,
    // The edit fields of the command buttons.
    PresetField = 1295,        // PRE "Pulse"
    StepNoField = 1296,        // SMC "No."
    OverrideField = 1297,      // OR "x10%"
    TeachNoField = 1298,       // TEA "No."
    TeachPulseField = 1299,    // TEA "Pulse"
    InchingField = 1300,       // INC+/INC- "Pulse"
    SpeedTeachNoField = 6005,  // VLT "No."
    SpeedTeachField = 6006,    // VLT "x10pps"
    SpeedChangeField = 6008,   // VCG "x10pps"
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
