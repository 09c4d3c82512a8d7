// The logic of the print selection dialog: enabling by module kind, the check-box handlers, the
// step fields' check and OK with its messages, against a dialog of recorded controls.
#include "printing/print_select.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/message_recorder.h"

namespace axiora {
namespace {

using namespace print_select;
using enum PrintSelectControl;
using ::testing::ElementsAre;

int number(PrintSelectControl control) {
    return static_cast<int>(control);
}

// Controls as the dialog resource creates them: enabled, unticked, empty.
class RecordedControls final : public PrintSelectControls {
  public:
    void enableControl(PrintSelectControl id, bool enabled) override { disabled[id] = !enabled; }
    void setChecked(PrintSelectControl id, bool value) override { checked[id] = value; }
    bool isChecked(PrintSelectControl id) const override {
        const auto it = checked.find(id);
        return it != checked.end() && it->second;
    }
    void setControlText(PrintSelectControl id, const std::string& value) override { texts[id] = value; }
    std::string controlText(PrintSelectControl id) const override {
        const auto it = texts.find(id);
        return it == texts.end() ? std::string() : it->second;
    }
    void focusControl(PrintSelectControl id) override { focused.push_back(id); }

    bool enabled(PrintSelectControl id) const {
        const auto it = disabled.find(id);
        return it == disabled.end() || !it->second;
    }
    // The user ticks or unticks a box and the dialog hears the click.
    void click(PrintSelect& dialog, PrintSelectControl id) {
        checked[id] = !isChecked(id);
        dialog.clicked(id);
    }

    std::map<PrintSelectControl, bool> disabled;
    std::map<PrintSelectControl, bool> checked;
    std::map<PrintSelectControl, std::string> texts;
    std::vector<PrintSelectControl> focused;
};

const std::vector<PrintSelectControl> kItemBoxes{XParameter, YParameter, XPosition, YPosition, Speed};
const std::vector<PrintSelectControl> kRangeControls{XFrom,     XTo,     YFrom,     YTo,
                                                     XFromText, XToText, YFromText, YToText};

class PrintSelectTest : public ::testing::Test {
  protected:
    // The dialog member already exists when a test body begins, so the model is filled first and
    // start() called afterwards; the controls then reflect this kind and type code.
    PrintSelect& started(std::uint8_t kind, std::uint16_t typeCode = 0) {
        model.moduleKind = kind;
        model.moduleTypeCode = typeCode;
        dialog.start();
        return dialog;
    }

    ModelSelection model;
    RecordedControls controls;
    test::MessageRecorder messages;
    // Declared last because members are initialised in declaration order and the dialog is given
    // the model, controls and messages above it.
    PrintSelect dialog{model, "pump.pls", controls, messages};
};

struct KindCase {
    const char* name;
    std::uint8_t kind;
    std::vector<bool> itemsEnabled;  // X par, Y par, X pos, Y pos, speed
    bool xUnitsEnabled;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

class EnablingByKind : public PrintSelectTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(EnablingByKind, ItemsAndUnits) {
    // Controls the resource would have enabled, disabled beforehand to show what start() enables.
    for (const PrintSelectControl id : kItemBoxes) {
        controls.disabled[id] = GetParam().kind != 3;
    }
    started(GetParam().kind);
    std::vector<bool> items;
    for (const PrintSelectControl id : kItemBoxes) {
        items.push_back(controls.enabled(id));
    }
    EXPECT_EQ(items, GetParam().itemsEnabled);
    for (const PrintSelectControl id : kXUnits) {
        EXPECT_EQ(controls.enabled(id), GetParam().xUnitsEnabled) << number(id);
    }
    for (const PrintSelectControl id : kYUnits) {
        EXPECT_FALSE(controls.enabled(id)) << number(id);
    }
    for (const PrintSelectControl id : kRangeControls) {
        EXPECT_FALSE(controls.enabled(id)) << number(id);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EnablingByKind,
    ::testing::Values(KindCase{"OneAxisPulse", 0, {true, false, true, false, true}, false},
                      KindCase{"TwoAxisPulse", 1, {true, true, true, true, true}, false},
                      KindCase{"Analog", 3, {true, true, true, true, true}, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PrintSelectTest, OpensWithXParameterTickedAndRangesZeroToFifteen) {
    started(1, 13);
    EXPECT_THAT(controls.checked, ElementsAre(std::pair{XParameter, true}));
    EXPECT_EQ(controls.controlText(XFrom), "0");
    EXPECT_EQ(controls.controlText(XTo), "15");
    EXPECT_EQ(controls.controlText(YFrom), "0");
    EXPECT_EQ(controls.controlText(YTo), "15");
    EXPECT_EQ(controls.controlText(FileName), "pump.pls");
    EXPECT_EQ(controls.controlText(ModuleName), "[TA60 PULSE 2 Axes]");
    ASSERT_TRUE(dialog.ok());
    EXPECT_EQ(dialog.selection(), (PrintSelection{kPrintXParameters, 0, 15, 0, 15, 0, 0}));
}

TEST(ModuleTypeName, ByTypeCode) {
    EXPECT_EQ(text(*moduleTypeName(0)), "[TD-900 PULSE 2 Axes]");
    EXPECT_EQ(text(*moduleTypeName(3)), "[TA40 PULSE 1 Axis(PX1)]");
    EXPECT_EQ(text(*moduleTypeName(15)), "[PULSE 2 Axes축]");
    EXPECT_EQ(text(*moduleTypeName(16)), "[ANALOG]");
    // Codes 0 to 16 have names; 17 is the first past the end and gives no value.
    EXPECT_EQ(moduleTypeName(17), std::nullopt);
}

TEST_F(PrintSelectTest, UnknownTypeCodeShowsNoName) {
    controls.texts[ModuleName] = "stale";
    started(1, 99);
    EXPECT_EQ(controls.controlText(ModuleName), "");
}

TEST_F(PrintSelectTest, ParameterClickDisablesItsUnitsWhateverTheKind) {
    started(3);
    ASSERT_TRUE(controls.enabled(kXUnits[0]));
    controls.click(dialog, XParameter);  // unticks
    for (const PrintSelectControl id : kXUnits) {
        EXPECT_FALSE(controls.enabled(id));
    }
    controls.click(dialog, XParameter);  // ticks again: still disabled
    EXPECT_FALSE(controls.enabled(kXUnits[2]));
    controls.click(dialog, YParameter);
    EXPECT_FALSE(controls.enabled(kYUnits[0]));
}

TEST_F(PrintSelectTest, PositionClickEnablesItsRangeWhileTicked) {
    started(1);
    controls.click(dialog, XPosition);
    for (const PrintSelectControl id : {XFrom, XTo, XFromText, XToText}) {
        EXPECT_TRUE(controls.enabled(id)) << number(id);
    }
    for (const PrintSelectControl id : {YFrom, YTo, YFromText, YToText}) {
        EXPECT_FALSE(controls.enabled(id)) << "the Y range stays disabled: " << number(id);
    }
    controls.click(dialog, YPosition);
    EXPECT_TRUE(controls.enabled(YTo));
    EXPECT_TRUE(controls.enabled(YToText));
    controls.click(dialog, XPosition);  // unticked
    for (const PrintSelectControl id : {XFrom, XTo, XFromText, XToText}) {
        EXPECT_FALSE(controls.enabled(id)) << number(id);
    }
}

TEST_F(PrintSelectTest, NoItemTickedStaysOpen) {
    started(1);
    controls.click(dialog, XParameter);
    EXPECT_FALSE(dialog.ok());
    EXPECT_THAT(messages.texts(), ElementsAre("Printing items are not specified. "));
}

TEST_F(PrintSelectTest, TakesItemsRangesAndUnits) {
    started(3);
    controls.click(dialog, YParameter);
    controls.click(dialog, XPosition);
    controls.click(dialog, Speed);
    controls.checked[kXUnits[1]] = true;  // "mm"
    controls.checked[kXUnits[3]] = true;  // "degree"
    controls.texts[XFrom] = "299";
    controls.texts[XTo] = " 10 ";
    controls.texts[YTo] = "0";
    ASSERT_TRUE(dialog.ok());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(dialog.selection(),
              (PrintSelection{kPrintXParameters | kPrintYParameters | kPrintXPositions | kPrintSpeeds, 299,
                              10, 0, 0, kUnitMm | kUnitDegree, 0}));
}

struct FieldCase {
    const char* name;
    PrintSelectControl field;
    const char* value;
};
void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.name;
}

class BadStepField : public PrintSelectTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(BadStepField, RangeMessageAndFocus) {
    started(1);
    controls.click(dialog, XPosition);
    controls.texts[GetParam().field] = GetParam().value;
    EXPECT_FALSE(dialog.ok());
    EXPECT_THAT(messages.texts(), ElementsAre("Please enter an integer between 0 and 299."));
    EXPECT_THAT(controls.focused, ElementsAre(GetParam().field));
    EXPECT_EQ(dialog.selection(), PrintSelection{}) << "nothing is taken from a refused OK";
}

INSTANTIATE_TEST_SUITE_P(
    Fields, BadStepField,
    ::testing::Values(FieldCase{"XFromAbove299", XFrom, "300"}, FieldCase{"XToLetters", XTo, "abc"},
                      FieldCase{"YFromEmpty", YFrom, ""}, FieldCase{"YToNegative", YTo, "-1"},
                      FieldCase{"TrailingLetter", XTo, "12a"}, FieldCase{"Huge", XFrom, "4294967296"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PrintSelectTest, FirstBadFieldGetsTheFocus) {
    started(1);
    controls.texts[YFrom] = "400";
    controls.texts[XTo] = "x";
    EXPECT_FALSE(dialog.ok());
    EXPECT_THAT(controls.focused, ElementsAre(XTo));
    EXPECT_EQ(messages.shown.size(), 1U);
}

// Blanks are allowed around the number but not inside it, and leading zeros are accepted. A sign
// is refused even when the value is in range, as with "+5", and a field of blanks alone gives no
// value rather than 0.
TEST(ParseStepField, Accepts0To299WithBlanks) {
    EXPECT_EQ(parseStepField("0"), 0);
    EXPECT_EQ(parseStepField("299"), 299);
    EXPECT_EQ(parseStepField("  42\t"), 42);
    EXPECT_EQ(parseStepField("007"), 7);
    EXPECT_EQ(parseStepField("300"), std::nullopt);
    EXPECT_EQ(parseStepField("+5"), std::nullopt);
    EXPECT_EQ(parseStepField("1 2"), std::nullopt);
    EXPECT_EQ(parseStepField("   "), std::nullopt);
    EXPECT_EQ(parseStepField("1.5"), std::nullopt);
}

}  // namespace
}  // namespace axiora
