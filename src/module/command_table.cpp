/*
 * Keeps the operation commands and their value fields as constant rows, and turns a row plus field
 * values into the strings of a request. A caller goes from a button to a command id, from the id
 * to its row, and from the row's controls to the ranges and letters of its fields. Once it has
 * range-checked the values, the row's templates are expanded with them, and a failed exchange is
 * mapped back to a text through the row's failure set. A compile-time check ties the rows to the
 * enum order and to the field letters, which the lookups and the expansion then rely on without
 * testing again. The tables never change, so the functions share no mutable state.
 */
#include "module/command_table.h"

#include <array>

#include "data/sign_magnitude.h"
#include "serial/frame_codec.h"
#include "serial/request_frames.h"

namespace axiora {
namespace {

using enum BusyRule;
using P = PanelControl;

// The nine value fields: range, form and message.
constexpr std::array<CommandField, 9> kFields{{
    {P::PresetField, 'p', -kMaxAddress, kMaxAddress, true, TextId::InvalidPositionField},
    {P::StepNoField, 's', 0, 299, false, TextId::InvalidNextStep},
    {P::OverrideField, 'r', 1, 15, false, TextId::InvalidOverride},
    {P::TeachNoField, 's', 0, 299, false, TextId::InvalidTeachStep},
    {P::TeachPulseField, 'p', -kMaxAddress, kMaxAddress, true, TextId::InvalidPositionField},
    {P::SpeedTeachNoField, 's', 0, 127, false, TextId::InvalidSpeedTeachStep},
    {P::SpeedTeachField, 'v', 1, 20000, false, TextId::InvalidSpeedTeachSpeed},
    {P::SpeedChangeField, 'v', 1, 20000, false, TextId::InvalidSpeedChange},
    {P::InchingField, 'n', 1, 99, false, TextId::InvalidInching},
}};

// Seven parameter bytes P0..P6 at two digits each, all zero, for commands that carry no value
// through the CPU.
constexpr std::string_view kNoParameters = "00000000000000";

// clang-format off
constexpr std::array<CommandSpec, kCommandCount> kCommands{{
    // Button, code, busy rule, via-CPU P0..P6, direct header, direct data phase.
    {.id = CommandId::Ast, .button = P::Ast, .name = "AST",
     .frames = {"B4", BusyOff, kNoParameters, "000", ""}, .failureSet = 1},
    {.id = CommandId::Int, .button = P::Int, .name = "INT",
     .frames = {"B3", BusyOff, kNoParameters, "000", ""}, .modelCheck = ModelCheck::Interpolation,
     .failureSet = 2},
    {.id = CommandId::Stp, .button = P::Stp, .name = "STP",
     .frames = {"A2", BusyOn, kNoParameters, "000", ""}, .failureSet = 3},
    {.id = CommandId::Org, .button = P::Org, .name = "ORG",
     .frames = {"B2", BusyOff, kNoParameters, "000", ""}, .failureSet = 4},
    {.id = CommandId::Flt, .button = P::Flt, .name = "FLT",
     .frames = {"B0", BusyOff, kNoParameters, "000", ""}, .failureSet = 5},
    {.id = CommandId::Res, .button = P::Res, .name = "RES",
     .frames = {"C1", None, kNoParameters, "003", ""}},
    {.id = CommandId::Off, .button = P::Off, .name = "OFF",
     .frames = {"C4", None, kNoParameters, "003", ""}},
    {.id = CommandId::Rtp, .button = P::Rtp, .name = "RTP",
     .frames = {"B5", BusyOff, kNoParameters, "000", ""}},
    {.id = CommandId::Mpg, .button = P::Mpg, .name = "MPG ",
     .frames = {"B1", BusyOff, kNoParameters, "000", ""}, .modelCheck = ModelCheck::Mpg},
    {.id = CommandId::Nm, .button = P::Nm, .name = "NM",
     .frames = {"A3", BusyOn, kNoParameters, "000", ""}},
    {.id = CommandId::Mof, .button = P::Mof, .name = "MOF",
     .frames = {"C3", None, kNoParameters, "000", ""}},
    {.id = CommandId::Pre, .button = P::Pre, .name = "PRE",
     .frames = {"B9", BusyOff, "pppppppp000000", "008", "pppppppp"},
     .fieldCount = 1, .fields = {P::PresetField}, .timerStoppedForFields = true},
    {.id = CommandId::Smc, .button = P::Smc, .name = "SMC",
     .frames = {"BA", BusyOff, "000000000sss00", "003", "sss"},
     .fieldCount = 1, .fields = {P::StepNoField}},
    {.id = CommandId::Or, .button = P::Or, .name = "OR",
     .frames = {"A4", BusyOn, "000000000000rr", "r03", ""},
     .fieldCount = 1, .fields = {P::OverrideField}},
    {.id = CommandId::Tea, .button = P::Tea, .name = "TEA",
     .frames = {"B8", BusyOff, "pppppppp0sss00", "00B", "ssspppppppp"},
     .fieldCount = 2, .fields = {P::TeachNoField, P::TeachPulseField}, .timerStoppedForFields = true},
    {.id = CommandId::Vlt, .button = P::Vlt, .name = "VLT",
     .frames = {"BB", BusyOff, "0000vvvv0sss00", "007", "sssvvvv"},
     .fieldCount = 2, .fields = {P::SpeedTeachNoField, P::SpeedTeachField}, .timerStoppedForFields = true},
    {.id = CommandId::Vcg, .button = P::Vcg, .name = "VCG",
     .frames = {"A5", BusyOn, "0000000000vvvv", "004", "vvvv"},
     .fieldCount = 1, .fields = {P::SpeedChangeField}, .timerStoppedForFields = true},
    {.id = CommandId::IncMinus, .button = P::IncMinus, .name = "INC-",
     .frames = {"B7", BusyOff, "0000000000nn01", "003", "1nn"},
     .fieldCount = 1, .fields = {P::InchingField}},
    {.id = CommandId::IncPlus, .button = P::IncPlus, .name = "INC+",
     .frames = {"B7", BusyOff, "0000000000nn00", "003", "0nn"},
     .fieldCount = 1, .fields = {P::InchingField}, .failureSet = 8},
    // Jogs: P4 start (01) or stop (00), P5 backward (01) or forward (00), P6 high (01) or low (00)
    // speed; the direct start data says high speed, backward, and "1".
    {.id = CommandId::JogHighBackward, .button = P::JogHighBackward, .name = "<<",
     .frames = {"B6", BusyOff, "00000000010101", "003", "111"},
     .stop = {"A6", BusyOn, "00000000000101", "003", ""}, .failureSet = 7, .jogIndex = 0},
    {.id = CommandId::JogLowBackward, .button = P::JogLowBackward, .name = "<",
     .frames = {"B6", BusyOff, "00000000010100", "003", "011"},
     .stop = {"A6", BusyOn, "00000000000100", "003", ""}, .jogIndex = 1},
    {.id = CommandId::JogHighForward, .button = P::JogHighForward, .name = ">>",
     .frames = {"B6", BusyOff, "00000000010001", "003", "101"},
     .stop = {"A6", BusyOn, "00000000000001", "003", ""}, .jogIndex = 3},
    {.id = CommandId::JogLowForward, .button = P::JogLowForward, .name = ">",
     .frames = {"B6", BusyOff, "00000000010000", "003", "001"},
     .stop = {"A6", BusyOn, "00000000000000", "003", ""}, .jogIndex = 2},
}};
// clang-format on

// Results 20 and 30 of each failure set.
constexpr std::array<FailureTexts, 8> kFailureSets{{
    {TextId::DataWriteFailure, TextId::CommandReadFailure1},
    {TextId::CommandTransmissionFailure, TextId::CommandReadFailure2},
    {TextId::CommandReadFailure3, TextId::CommandReadFailure3},
    {TextId::CommandTransmissionFailure4, TextId::CommandReceivingFailure4},
    {TextId::CommandTransmittingFailure5, TextId::CommandReadFailure2},
    {TextId::CommandTransmissionFailure, TextId::CommandReadFailureCable},
    {TextId::CommandTransmissionFailure, TextId::CommandReadFailure7},
    {TextId::CommandReadFailureCable, TextId::CommandReadFailureCable},
}};

// ---- checks of the table, at compile time ----

constexpr bool isHexDigit(char c) {
    // Uppercase only, because expandTemplate takes every lowercase letter as a field letter: an
    // "a" meant as a digit would be replaced by a field's digits or by zeros.
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Linear search by control. It serves both the compile-time check and commandField at run time;
// the pointer refers to the constant table and so stays valid. A letter would not do as the key,
// since several fields share one: both position fields use p.
constexpr const CommandField* fieldOf(PanelControl control) {
    for (const CommandField& field : kFields) {
        if (field.control == control) {
            return &field;
        }
    }
    return nullptr;
}

// Every character of a template is a hex digit or the letter of one of the command's fields.
constexpr bool templateFits(std::string_view pattern, const CommandSpec& spec) {
    for (char c : pattern) {
        if (isHexDigit(c)) {
            continue;
        }
        // The letter must belong to a field of this very command, not just to some field of the
        // table. Only letters are checked, not widths: whoever edits a row must make the run wide
        // enough for the field's maximum, as 20000 (hex 4E20) needs "vvvv" and 15 (hex F) fits the
        // single r of "r03".
        bool named = false;
        for (std::size_t i = 0; i < spec.fieldCount; ++i) {
            const CommandField* field = fieldOf(spec.fields[i]);
            named = named || (field != nullptr && field->letter == c);
        }
        if (!named) {
            return false;
        }
    }
    return true;
}

// Checks the lengths before the letters. The direct data may be empty, which means no data phase,
// but 1, 2 or more than 11 characters are refused.
constexpr bool framesFit(const CommandFrames& frames, const CommandSpec& spec) {
    return frames.code.size() == 2 && frames.cpuParameters.size() == kCpuParameterDigits &&
           frames.directHeader.size() == 3 &&
           (frames.directData.empty() || (frames.directData.size() >= 3 && frames.directData.size() <= 11)) &&
           templateFits(frames.cpuParameters, spec) && templateFits(frames.directHeader, spec) &&
           templateFits(frames.directData, spec);
}

constexpr bool tableIsSound() {
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        const CommandSpec& spec = kCommands[i];
        // The order of the tests matters: fieldCount is bounded before framesFit, which uses it to
        // index the row's fields. The id test also catches a forgotten row, because the unfilled
        // last element would have the default id Ast at position 22. The stop frames are checked
        // for jogs only, as in other rows they are empty and would fail the length test.
        if (static_cast<std::size_t>(spec.id) != i || spec.fieldCount > kMaxCommandFields ||
            spec.failureSet < 1 || spec.failureSet > 8 || !framesFit(spec.frames, spec) ||
            (spec.isJog() && !framesFit(spec.stop, spec))) {
            return false;
        }
        for (std::size_t f = 0; f < spec.fieldCount; ++f) {
            if (fieldOf(spec.fields[f]) == nullptr) {
                return false;
            }
        }
        // The jog index follows kJogButtons and not the row order: ">>" comes before ">" in the
        // table but has index 3, and ">" has 2. The same index selects the idle flag in the
        // monitor state, so a mix-up would toggle another jog's flag.
        if (spec.isJog() && kJogButtons[spec.jogIndex] != spec.button) {
            return false;
        }
    }
    return true;
}
static_assert(tableIsSound(), "every command row is in CommandId order and its templates fit its fields");

}  // namespace

std::span<const CommandSpec> commandTable() {
    return kCommands;
}

// Indexes directly by the enum value, which works because row i is checked to have id i. The id
// must be one of the enumerators; there is no range check.
const CommandSpec& commandSpec(CommandId id) {
    return kCommands[static_cast<std::size_t>(id)];
}

std::optional<CommandId> commandOfButton(PanelControl button) {
    for (const CommandSpec& spec : kCommands) {
        if (spec.button == button) {
            return spec.id;
        }
    }
    // Ends here for edit fields and other controls, which lets runPanelCommand return false for
    // them.
    return std::nullopt;
}

// Controls taken from a table row are always found. Any other control gets the preset position
// field, so the reference is valid in either case.
const CommandField& commandField(PanelControl control) {
    const CommandField* field = fieldOf(control);
    return field != nullptr ? *field : kFields[0];
}

const FailureTexts& failureTexts(int set) {
    // Sets count from 1 and the array from 0. A number outside 1..8 gives index 5, which is set 6,
    // the same set a row has when it names none.
    const int index = set >= 1 && set <= 8 ? set - 1 : 5;
    return kFailureSets[static_cast<std::size_t>(index)];
}

// For INT, with set 2, NotWritten gives CommandTransmissionFailure and NoReply gives
// CommandReadFailure2. A rejection has the same text for every command.
TextId failureText(const CommandSpec& spec, ExchangeResult result) {
    switch (result) {
        case ExchangeResult::NotWritten:
            return failureTexts(spec.failureSet).notWritten;
        case ExchangeResult::NoReply:
            return failureTexts(spec.failureSet).noReply;
        case ExchangeResult::Rejected:
        case ExchangeResult::Done:
            break;
    }
    // Done also ends here, but the command handler asks for a text only after a result other than
    // Done.
    return TextId::StopModeNak;
}

std::string expandTemplate(std::string_view pattern, std::span<const FieldValue> values) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        // Digits and uppercase letters are copied as they stand.
        if (c < 'a' || c > 'z') {
            out += c;
            ++i;
            continue;
        }
        // Measures the whole run first, since its length decides how many digits are sent. Two
        // fields with the same letter side by side would merge into one run; in "ssspppppppp" the
        // change of letter separates them.
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) {
            ++run;
        }
        std::uint32_t value = 0;
        // Does not stop at the first match, so if a letter occurs twice the later value wins.
        for (const FieldValue& field : values) {
            if (field.letter == c) {
                value = field.value;
            }
        }
        std::array<std::uint8_t, 8> digits{};
        // At most 8 digits, all that a 32-bit value has. A longer run would still be skipped whole
        // below, making the result shorter than its template; the longest run in the table is
        // exactly 8.
        const int k = static_cast<int>(run < digits.size() ? run : digits.size());
        // Step 299 is hex 12B, so "sss" becomes "12B"; ratio 5 gives "05" for "rr" and "5" for
        // "r".
        HexDigits(value, k, digits);
        out.append(digits.begin(), digits.begin() + k);
        i += run;
    }
    return out;
}

// Fills the via-CPU and the direct form from the same values, so both describe the same command.
// For TEA with s = 299 and an encoded p of 1000 (hex 3E8), the parameters become "000003E8012B00"
// and the direct data "12B000003E8". The values must already be range-checked and encoded, as
// excess high digits are dropped without an error.
OperationRequest buildRequest(const CommandFrames& frames, std::span<const FieldValue> values) {
    return OperationRequest{std::string(frames.code), expandTemplate(frames.cpuParameters, values),
                            expandTemplate(frames.directHeader, values),
                            expandTemplate(frames.directData, values)};
}

}  // namespace axiora
