/*
 * Works out which controls of the print dialog are live and turns their state into a
 * PrintSelection, reaching the widgets solely through PrintSelectControls. start() has to come
 * first: it fills the step fields that ok() parses later. Clicks then switch the range fields on
 * and off, and ok() collects ranges, items and units into a copy, stores it and says whether the
 * dialog may close. A caller should read selection() after ok() has returned true.
 */
#include "printing/print_select.h"

#include <utility>

#include "data/field_number.h"

namespace axiora {

using namespace print_select;
using enum PrintSelectControl;

namespace {

// The position in this array is the module type code, so entries must keep their order. With 17
// names the known codes are 0 to 16.
constexpr std::array kModuleTypeNames{
    TextId::ModuleType00, TextId::ModuleType01, TextId::ModuleType02, TextId::ModuleType03,
    TextId::ModuleType04, TextId::ModuleType05, TextId::ModuleType06, TextId::ModuleType07,
    TextId::ModuleType08, TextId::ModuleType09, TextId::ModuleType10, TextId::ModuleType11,
    TextId::ModuleType12, TextId::ModuleType13, TextId::ModuleType14, TextId::ModuleType15,
    TextId::ModuleType16,
};

// The module kinds that start() tells apart. Another value takes neither branch there.
constexpr std::uint8_t kKindPulse1 = 0;
constexpr std::uint8_t kKindPulse2 = 1;

// Space and tab alone count as blanks; other white space stays in the text handed to wholeDecimal.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Bit i of the result stands for boxes[i], so the order of the array fixes the meaning of the
// flags. With the second and fourth box ticked the result is 2 + 8 = 10.
std::uint8_t flagsOf(const PrintSelectControls& controls, const std::array<PrintSelectControl, 4>& boxes) {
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
    // Code 16 still finds the last name, while 17 gives nullopt instead of reading past the array.
    if (code >= kModuleTypeNames.size()) {
        return std::nullopt;
    }
    return kModuleTypeNames[code];
}

std::optional<std::uint16_t> parseStepField(std::string_view text) {
    // The empty test must precede front(), which is undefined on an empty view. A field of blanks
    // alone ends up empty, and " 42 " becomes "42".
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    // The upper limit of 299 fits easily in 16 bits, so the narrowing cast below loses nothing.
    const std::optional<std::int64_t> value = wholeDecimal(text, Signs::None, 0, kMaxStep);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(*value);
}

// The model, controls and messages are held by reference and must outlive this object. No control
// is called here, so the dialog can pass itself while it is still being constructed.
PrintSelect::PrintSelect(const ModelSelection& model, std::string printFileName,
                         PrintSelectControls& controls, UserMessages& messages)
    : model_(model), printFileName_(std::move(printFileName)), controls_(controls), messages_(messages) {}

void PrintSelect::enableAll(std::initializer_list<PrintSelectControl> controls, bool enabled) {
    for (const PrintSelectControl control : controls) {
        controls_.enableControl(control, enabled);
    }
}

void PrintSelect::start() {
    if (model_.moduleKind == kKindPulse1) {
        enableAll({XParameter, XPosition, Speed}, true);
        enableAll({YParameter, YPosition}, false);
        enableAll(kXUnits, false);
    } else if (model_.moduleKind == kKindPulse2) {
        enableAll({XParameter, YParameter, XPosition, YPosition, Speed}, true);
        enableAll(kXUnits, false);
    }
    // The analog module keeps the boxes as the dialog has them: all enabled.
    enableAll(kYUnits, false);
    // The range fields stay disabled until a click on their position box reaches clicked(). They
    // are filled all the same, because ok() parses them whether enabled or not.
    enableAll({XFrom, XTo, YFrom, YTo, XFromText, XToText, YFromText, YToText}, false);

    controls_.setChecked(XParameter, true);
    controls_.setControlText(FileName, printFileName_);
    // An unknown type code leaves the name empty rather than stopping the dialog.
    const std::optional<TextId> name = moduleTypeName(model_.moduleTypeCode);
    controls_.setControlText(ModuleName, name ? std::string(text(*name)) : std::string());
    // Set before showRanges(), which copies them into the fields. Fields left untouched are
    // therefore read back by ok() as 0 to 15.
    selection_.xFrom = 0;
    selection_.xTo = 15;
    selection_.yFrom = 0;
    selection_.yTo = 15;
    showRanges();
}

void PrintSelect::showRanges() {
    controls_.setControlText(XFrom, std::to_string(selection_.xFrom));
    controls_.setControlText(XTo, std::to_string(selection_.xTo));
    controls_.setControlText(YFrom, std::to_string(selection_.yFrom));
    controls_.setControlText(YTo, std::to_string(selection_.yTo));
}

void PrintSelect::clicked(PrintSelectControl control) {
    switch (control) {
        case XParameter:
            enableAll(kXUnits, false);
            break;
        case YParameter:
            enableAll(kYUnits, false);
            break;
        case XPosition:
            // Reads the box's present state, so the click has to be reported after the box has
            // changed.
            enableAll({XFrom, XTo, XFromText, XToText}, controls_.isChecked(XPosition));
            break;
        case YPosition:
            enableAll({YFrom, YTo, YFromText, YToText}, controls_.isChecked(YPosition));
            break;
        default:
            break;
    }
}

bool PrintSelect::ok() {
    // Work goes into a copy, so a bad step field leaves the stored selection as it was.
    PrintSelection taken = selection_;
    // The order here decides which bad field is reported and focused first. The pointers lead into
    // the local copy, so a parsed value lands directly in its member.
    const std::array<std::pair<PrintSelectControl, std::uint16_t*>, 4> fields{{
        {XFrom, &taken.xFrom},
        {XTo, &taken.xTo},
        {YFrom, &taken.yFrom},
        {YTo, &taken.yTo},
    }};
    for (const auto& [field, value] : fields) {
        const std::optional<std::uint16_t> parsed = parseStepField(controls_.controlText(field));
        if (!parsed) {
            messages_.showMessage(std::string(text(TextId::PrintStepRangeMessage)));
            controls_.focusControl(field);
            return false;
        }
        *value = *parsed;
    }

    // The copy may carry the items of an earlier OK; without this reset, boxes unticked since then
    // would still count.
    taken.items = 0;
    for (const auto& [box, flag] :
         {std::pair{XParameter, kPrintXParameters}, std::pair{YParameter, kPrintYParameters},
          std::pair{XPosition, kPrintXPositions}, std::pair{YPosition, kPrintYPositions},
          std::pair{Speed, kPrintSpeeds}}) {
        if (controls_.isChecked(box)) {
            taken.items = static_cast<std::uint8_t>(taken.items | flag);
        }
    }
    taken.xUnits = flagsOf(controls_, kXUnits);
    taken.yUnits = flagsOf(controls_, kYUnits);
    // Stored before the item check, so the ranges and units are kept even when nothing is ticked
    // and the dialog stays open.
    selection_ = taken;
    if (taken.items == 0) {
        messages_.showMessage(std::string(text(TextId::PrintItemsNotSpecified)));
        return false;
    }
    return true;
}

}  // namespace axiora
