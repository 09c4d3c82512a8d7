// The controls of the command panel on the left of the main window, by name, as the core speaks of
// them: which to enable, check or caption goes to the window as a value (records/panel_state.h), and
// only the window knows their resource ids. "X Cmd" and "Y Cmd" form one group: checking one
// unchecks the other.
#pragma once

#include <cstddef>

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
    SpeedChangeField,   // VCG "x10pps" (the last)
};

inline constexpr std::size_t kPanelControlCount =
    static_cast<std::size_t>(PanelControl::SpeedChangeField) + 1;

// The four jog buttons in the order of the jog-idle flags of MonitorState.
inline constexpr PanelControl kJogButtons[4] = {PanelControl::JogHighBackward, PanelControl::JogLowBackward,
                                                PanelControl::JogLowForward, PanelControl::JogHighForward};

// The nine edit fields, in the order the model selection enables them.
inline constexpr PanelControl kPanelFields[9] = {
    PanelControl::PresetField,     PanelControl::StepNoField,      PanelControl::OverrideField,
    PanelControl::TeachNoField,    PanelControl::TeachPulseField,  PanelControl::SpeedTeachNoField,
    PanelControl::SpeedTeachField, PanelControl::SpeedChangeField, PanelControl::InchingField};

}  // namespace axiora
