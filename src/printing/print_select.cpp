/*
 * Turns the state of the dialog's controls into a PrintSelection. start() must run first to set
 * the enabling and the default ranges; clicked() then keeps the range fields in step with the
 * position boxes, and ok() reads everything back. The controls hold the user's input until ok()
 * copies it into selection_, so selection() doesn't follow edits made before that.
 */
#include "printing/print_select.h"

#include <utility>

#include "data/field_number.h"

namespace axiora {

using namespace print_select;

namespace {

// The module type code is the index into this table, so the order of the entries matters: code 16
// gives the last one, and 17 is unknown.
constexpr std::array kModuleTypeNames{
    TextId::ModuleType00, TextId::ModuleType01, TextId::ModuleType02, TextId::ModuleType03,
    TextId::ModuleType04, TextId::ModuleType05, TextId::ModuleType06, TextId::ModuleType07,
    TextId::ModuleType08, TextId::ModuleType09, TextId::ModuleType10, TextId::ModuleType11,
    TextId::ModuleType12, TextId::ModuleType13, TextId::ModuleType14, TextId::ModuleType15,
    TextId::ModuleType16,
};

constexpr std::uint8_t kKindPulse1 = 0;
constexpr std::uint8_t kKindPulse2 = 1;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Box i sets bit i, so the arrays of unit boxes must keep the order of the kUnit flags: pulse, mm,
// inch, degree. With mm and degree ticked the result is 0x02 | 0x08 = 0x0A.
std::uint8_t flagsOf(const PrintSelectControls& controls, const std::array<int, 4>& boxes) {
    std::uint8_t flags = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (controls.isChecked(boxes[i])) {
            flags = static_cast<std::uint8_t>(flags | (1U << i));
        }
    }
    return flags;
}

}  // namespace

std::optional<TextId> moduleTypeName(std::uint16_t code) {
    if (code >= kModuleTypeNames.size()) {
        return std::nullopt;
    }
    return kModuleTypeNames[code];
}

// Blanks and tabs are cut from both ends before the number is read, so " 12 " gives 12, while 300
// is above kMaxStep and gives nothing. The bound also keeps the narrowing to 16 bits from losing
// digits.
std::optional<std::uint16_t> parseStepField(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    const std::optional<std::int64_t> value = wholeDecimal(text, Signs::None, 0, kMaxStep);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(*value);
}

// The model, the controls and the messages are held by reference and must outlive this object; the
// file name is its own copy.
PrintSelect::PrintSelect(const ModelSelection& model, std::string printFileName,
                         PrintSelectControls& controls, UserMessages& messages)
    : model_(model), printFileName_(std::move(printFileName)), controls_(controls), messages_(messages) {}

void PrintSelect::enableAll(std::initializer_list<int> ids, bool enabled) {
    for (const int id : ids) {
        controls_.enableControl(id, enabled);
    }
}

void PrintSelect::start() {
    if (model_.moduleKind == kKindPulse1) {
        enableAll({kXParameter, kXPosition, kSpeed}, true);
        enableAll({kYParameter, kYPosition}, false);
        enableAll(kXUnits, false);
    } else if (model_.moduleKind == kKindPulse2) {
        enableAll({kXParameter, kYParameter, kXPosition, kYPosition, kSpeed}, true);
        enableAll(kXUnits, false);
    }
    // The analog module keeps the boxes as the dialog has them: all enabled.
    enableAll(kYUnits, false);
    // The ranges begin disabled whatever the module kind; clicked() enables those of an axis once
    // its position box is ticked.
    enableAll({kXFrom, kXTo, kYFrom, kYTo, kXFromText, kXToText, kYFromText, kYToText}, false);

    controls_.setChecked(kXParameter, true);
    controls_.setControlText(kFileName, printFileName_);
    const std::optional<TextId> name = moduleTypeName(model_.moduleTypeCode);
    // An unknown type code shows an empty name rather than failing.
    controls_.setControlText(kModuleName, name ? std::string(text(*name)) : std::string());
    selection_.xFrom = 0;
    selection_.xTo = 15;
    selection_.yFrom = 0;
    selection_.yTo = 15;
    showRanges();
}

void PrintSelect::showRanges() {
    controls_.setControlText(kXFrom, std::to_string(selection_.xFrom));
    controls_.setControlText(kXTo, std::to_string(selection_.xTo));
    controls_.setControlText(kYFrom, std::to_string(selection_.yFrom));
    controls_.setControlText(kYTo, std::to_string(selection_.yTo));
}

void PrintSelect::clicked(int controlId) {
    switch (controlId) {
        case kXParameter:
            enableAll(kXUnits, false);
            break;
        case kYParameter:
            enableAll(kYUnits, false);
            break;
        // The state is read from the control, so the box must already have changed when the click
        // arrives here.
        case kXPosition:
            enableAll({kXFrom, kXTo, kXFromText, kXToText}, controls_.isChecked(kXPosition));
            break;
        case kYPosition:
            enableAll({kYFrom, kYTo, kYFromText, kYToText}, controls_.isChecked(kYPosition));
            break;
        default:
            break;
    }
}

// Works on a copy, so a bad step field leaves selection_ as it was.
bool PrintSelect::ok() {
    PrintSelection taken = selection_;
    const std::array<std::pair<int, std::uint16_t*>, 4> fields{{
        {kXFrom, &taken.xFrom},
        {kXTo, &taken.xTo},
        {kYFrom, &taken.yFrom},
        {kYTo, &taken.yTo},
    }};
    // All four fields are checked, even those of an axis whose positions aren't ticked. The first
    // bad one, in this order, gets the message and the focus.
    for (const auto& [id, value] : fields) {
        const std::optional<std::uint16_t> parsed = parseStepField(controls_.controlText(id));
        if (!parsed) {
            messages_.showMessage(std::string(text(TextId::PrintStepRangeMessage)));
            controls_.focusControl(id);
            return false;
        }
        *value = *parsed;
    }

    // The item flags are rebuilt from the boxes, so none survives from an earlier OK.
    taken.items = 0;
    for (const auto& [id, flag] :
         {std::pair{kXParameter, kPrintXParameters}, std::pair{kYParameter, kPrintYParameters},
          std::pair{kXPosition, kPrintXPositions}, std::pair{kYPosition, kPrintYPositions},
          std::pair{kSpeed, kPrintSpeeds}}) {
        if (controls_.isChecked(id)) {
            taken.items = static_cast<std::uint8_t>(taken.items | flag);
        }
    }
    taken.xUnits = flagsOf(controls_, kXUnits);
    taken.yUnits = flagsOf(controls_, kYUnits);
    // Stored before the check for no items, so selection() holds the new ranges and units even
    // when the dialog stays open for that reason.
    selection_ = taken;
    if (taken.items == 0) {
        messages_.showMessage(std::string(text(TextId::PrintItemsNotSpecified)));
        return false;
    }
    return true;
}

}  // namespace axiora
