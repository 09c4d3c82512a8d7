// The 23 operation commands of the command panel as data: for each its code, busy rule, value fields,
// the via-CPU parameter bytes, the direct header and data phase, and the texts of its failures. One
// handler runs every command from its row (command_handler.h).
//
// Parameter templates. The via-CPU parameters (14 characters, P0..P6), the direct header
// (3 characters) and the direct data phase (none, or 3 to 11 characters) are written as templates:
// an uppercase hex digit stands for itself, and a run of k equal lowercase letters stands for the
// last k hex digits of the value of the field with that letter (HexDigits). The letters:
//   p  a position (fields PresetField, TeachPulseField), sent in sign-magnitude 24
//   s  a step number (StepNoField, TeachNoField, SpeedTeachNoField)
//   v  a speed (SpeedTeachField, SpeedChangeField)
//   r  an override ratio (OverrideField)
//   n  an inching amount (InchingField)
// So TEA's "pppppppp0sss00" is the 8 position digits, "0" and the 3 step digits, then "00"; OR's
// direct header "r03" is the second of the ratio's two digits followed by "03".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "interfaces/command_panel.h"
#include "module/operation_command.h"
#include "resources/strings.h"
#include "serial/exchange_result.h"

namespace axiora {

// The commands in the order of the command table.
enum class CommandId : int {
    Ast,
    Int,
    Stp,
    Org,
    Flt,
    Res,
    Off,
    Rtp,
    Mpg,
    Nm,
    Mof,
    Pre,
    Smc,
    Or,
    Tea,
    Vlt,
    Vcg,
    IncMinus,
    IncPlus,
    JogHighBackward,  // "<<"
    JogLowBackward,   // "<"
    JogHighForward,   // ">>"
    JogLowForward,    // ">"
};
inline constexpr std::size_t kCommandCount = 23;

// The state of the command axis a command needs.
enum class BusyRule {
    None,     // sent whatever the busy flag
    BusyOff,  // refused with "Only available during BUSY OFF " while the axis is busy
    BusyOn,   // refused with "Only available during BUSY ON " unless the axis is busy
};

// The model checks that run before the busy rule (INT and MPG only).
enum class ModelCheck { None, Interpolation, Mpg };

// One value field of the command panel as the commands read it.
struct CommandField {
    PanelControl control = PanelControl::PresetField;
    char letter = 'p';  // its digits in the parameter templates
    std::int64_t min = 0;
    std::int64_t max = 0;
    bool position = false;                          // signed, sent in sign-magnitude 24
    TextId message = TextId::InvalidPositionField;  // shown when the field's text is not valid
};

// What a command sends and what it needs of the axis. Jogs have one for the start and one for the
// stop.
struct CommandFrames {
    std::string_view code{};
    BusyRule busy = BusyRule::None;
    std::string_view cpuParameters{};  // template of P0..P6, 14 characters
    std::string_view directHeader{};   // template of the three header characters
    std::string_view directData{};     // template of the data phase; empty when there is none
};

inline constexpr std::size_t kMaxCommandFields = 2;

struct CommandSpec {
    CommandId id = CommandId::Ast;
    PanelControl button = PanelControl::Ast;
    std::string_view name{};  // the button's caption
    CommandFrames frames{};   // a jog: its start
    CommandFrames stop{};     // a jog: its stop; unused otherwise
    ModelCheck modelCheck = ModelCheck::None;
    std::size_t fieldCount = 0;
    std::array<PanelControl, kMaxCommandFields> fields{};  // in reading order
    bool timerStoppedForFields = false;  // PRE, TEA, VLT, VCG read their fields with the timer stopped
    int failureSet = 6;                  // 1..8; most commands have set 6
    int jogIndex = -1;                   // 0..3, its jog-idle flag; -1 for the other commands

    constexpr bool isJog() const { return jogIndex >= 0; }
};

// The texts of an exchange failure of one set: result 20 and result 30.
struct FailureTexts {
    TextId notWritten;
    TextId noReply;
};

// The whole table, in CommandId order.
std::span<const CommandSpec> commandTable();
const CommandSpec& commandSpec(CommandId id);
// The command of a button of the command panel; none for any other control.
std::optional<CommandId> commandOfButton(PanelControl button);

// The field of a control (one of the nine value fields of the commands).
const CommandField& commandField(PanelControl control);

// Failure texts of set 1..8, and the text a command shows for a failed exchange: its set's text for
// results 20 and 30, the STOP-mode text for 40.
const FailureTexts& failureTexts(int set);
TextId failureText(const CommandSpec& spec, ExchangeResult result);

// A field's value as the templates use it: the letter and the value whose digits are sent.
struct FieldValue {
    char letter;
    std::uint32_t value;
};

// Expands a template with the field values (letters without a value give "0" digits).
std::string expandTemplate(std::string_view pattern, std::span<const FieldValue> values);

// The request of one command form with its field values.
OperationRequest buildRequest(const CommandFrames& frames, std::span<const FieldValue> values);

}  // namespace axiora
