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
using ::testing::ElementsAre;

// Controls as the dialog resource creates them: enabled, unticked, empty.
class RecordedControls final : public PrintSelectControls {
  public:
    // Stored inverted, so an id the dialog never touches has no entry and counts as enabled, which
    // is the state the dialog resource starts with.
    void enableControl(int id, bool enabled) override { disabled[id] = !enabled; }
    void setChecked(int id, bool value) override { checked[id] = value; }
    // Looks up with find() because operator[] would insert an entry, and the opening test compares
    // the whole `checked` map.
    bool isChecked(int id) const override {
        const auto it = checked.find(id);
        return it != checked.end() && it->second;
    }
    void setControlText(int id, const std::string& value) override { texts[id] = value; }
    std::string controlText(int id) const override {
        const auto it = texts.find(id);
        return it == texts.end() ? std::string() : it->second;
    }
    void focusControl(int id) override { focused.push_back(id); }

    bool enabled(int id) const {
        const auto it = disabled.find(id);
        return it == disabled.end() || !it->second;
    }
    // The user ticks or unticks a box and the dialog hears the click.
    void click(PrintSelect& dialog, int id) {
        // The box changes state before the handler runs, so clicked() sees the new state through
        // isChecked(), not the one before the click.
        checked[id] = !isChecked(id);
        dialog.clicked(id);
    }

    std::map<int, bool> disabled;
    std::map<int, bool> checked;
    std::map<int, std::string> texts;
    // Keeps each focus request in order, so a test can tell one request from several.
    std::vector<int> focused;
};

// Same order as the flags in KindCase::itemsEnabled; the enabling test compares the two position
// by position.
const std::vector<int> kItemBoxes{kXParameter, kYParameter, kXPosition, kYPosition, kSpeed};
const std::vector<int> kRangeControls{kXFrom, kXTo, kYFrom, kYTo, kXFromText, kXToText, kYFromText, kYToText};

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
    for (const int id : kItemBoxes) {
        // For kinds 0 and 1 all five boxes begin disabled, so each box expected to be enabled must
        // have been enabled by start(). For kind 3 they begin enabled and must stay so.
        controls.disabled[id] = GetParam().kind != 3;
    }
    started(GetParam().kind);
    std::vector<bool> items;
    for (const int id : kItemBoxes) {
        items.push_back(controls.enabled(id));
    }
    EXPECT_EQ(items, GetParam().itemsEnabled);
    for (const int id : kXUnits) {
        EXPECT_EQ(controls.enabled(id), GetParam().xUnitsEnabled) << id;
    }
    for (const int id : kYUnits) {
        // The Y units stay disabled for every kind listed, including kind 3, where the X units are
        // enabled.
        EXPECT_FALSE(controls.enabled(id)) << id;
    }
    for (const int id : kRangeControls) {
        // Only the X parameter is ticked at the start, so neither position range is open for input
        // yet.
        EXPECT_FALSE(controls.enabled(id)) << id;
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
    // Compares the whole map: a setChecked() call for another box would fail here, even one that
    // passes false.
    EXPECT_THAT(controls.checked, ElementsAre(std::pair{kXParameter, true}));
    EXPECT_EQ(controls.controlText(kXFrom), "0");
    EXPECT_EQ(controls.controlText(kXTo), "15");
    EXPECT_EQ(controls.controlText(kYFrom), "0");
    EXPECT_EQ(controls.controlText(kYTo), "15");
    EXPECT_EQ(controls.controlText(kFileName), "pump.pls");
    EXPECT_EQ(controls.controlText(kModuleName), "[TA60 PULSE 2 Axes]");
    ASSERT_TRUE(dialog.ok());
    // The values are the item mask, X from and to, Y from and to, then the X and Y unit masks. The
    // ranges are filled in although no position item is ticked.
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
    // Seeded so that the test passes only if start() writes an empty text, not if it merely skips
    // the control.
    controls.texts[kModuleName] = "stale";
    started(1, 99);
    EXPECT_EQ(controls.controlText(kModuleName), "");
}

TEST_F(PrintSelectTest, ParameterClickDisablesItsUnitsWhateverTheKind) {
    started(3);
    // Without this precondition the checks below could pass on units that were never enabled.
    ASSERT_TRUE(controls.enabled(kXUnits[0]));
    controls.click(dialog, kXParameter);  // unticks
    for (const int id : kXUnits) {
        EXPECT_FALSE(controls.enabled(id));
    }
    controls.click(dialog, kXParameter);  // ticks again: still disabled
    EXPECT_FALSE(controls.enabled(kXUnits[2]));
    controls.click(dialog, kYParameter);
    EXPECT_FALSE(controls.enabled(kYUnits[0]));
}

TEST_F(PrintSelectTest, PositionClickEnablesItsRangeWhileTicked) {
    started(1);
    controls.click(dialog, kXPosition);
    for (const int id : {kXFrom, kXTo, kXFromText, kXToText}) {
        EXPECT_TRUE(controls.enabled(id)) << id;
    }
    for (const int id : {kYFrom, kYTo, kYFromText, kYToText}) {
        EXPECT_FALSE(controls.enabled(id)) << "the Y range stays disabled: " << id;
    }
    controls.click(dialog, kYPosition);
    EXPECT_TRUE(controls.enabled(kYTo));
    EXPECT_TRUE(controls.enabled(kYToText));
    controls.click(dialog, kXPosition);  // unticked
    for (const int id : {kXFrom, kXTo, kXFromText, kXToText}) {
        EXPECT_FALSE(controls.enabled(id)) << id;
    }
}

TEST_F(PrintSelectTest, NoItemTickedStaysOpen) {
    started(1);
    // start() ticked the X parameter, so this click unticks it and leaves no item chosen.
    controls.click(dialog, kXParameter);
    EXPECT_FALSE(dialog.ok());
    EXPECT_THAT(messages.texts(), ElementsAre("Printing items are not specified. "));
}

TEST_F(PrintSelectTest, TakesItemsRangesAndUnits) {
    started(3);
    controls.click(dialog, kYParameter);
    controls.click(dialog, kXPosition);
    controls.click(dialog, kSpeed);
    // Written straight into the map, with no click reported, so the units must be read from the
    // controls when ok() runs.
    controls.checked[kXUnits[1]] = true;  // "mm"
    controls.checked[kXUnits[3]] = true;  // "degree"
    // A start step above the end step is accepted and kept in that order: 299 to 10 comes out
    // unchanged, with the blanks around 10 dropped.
    controls.texts[kXFrom] = "299";
    controls.texts[kXTo] = " 10 ";
    controls.texts[kYTo] = "0";
    ASSERT_TRUE(dialog.ok());
    EXPECT_TRUE(messages.shown.empty());
    // The X parameter bit comes from the tick start() made, as this test never clicks that box.
    EXPECT_EQ(dialog.selection(),
              (PrintSelection{kPrintXParameters | kPrintYParameters | kPrintXPositions | kPrintSpeeds, 299,
                              10, 0, 0, kUnitMm | kUnitDegree, 0}));
}

struct FieldCase {
    const char* name;
    int field;
    const char* value;
};
void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.name;
}

class BadStepField : public PrintSelectTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(BadStepField, RangeMessageAndFocus) {
    started(1);
    // Only the X position is ticked, yet the cases with a bad Y field are refused too: the step
    // fields are checked whether or not their item is chosen.
    controls.click(dialog, kXPosition);
    controls.texts[GetParam().field] = GetParam().value;
    EXPECT_FALSE(dialog.ok());
    EXPECT_THAT(messages.texts(), ElementsAre("Please enter an integer between 0 and 299."));
    EXPECT_THAT(controls.focused, ElementsAre(GetParam().field));
    EXPECT_EQ(dialog.selection(), PrintSelection{}) << "nothing is taken from a refused OK";
}

// "Huge" is 2 to the power 32, which would wrap to 0 in 32-bit arithmetic and then pass as a valid
// step.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadStepField,
    ::testing::Values(FieldCase{"XFromAbove299", kXFrom, "300"}, FieldCase{"XToLetters", kXTo, "abc"},
                      FieldCase{"YFromEmpty", kYFrom, ""}, FieldCase{"YToNegative", kYTo, "-1"},
                      FieldCase{"TrailingLetter", kXTo, "12a"}, FieldCase{"Huge", kXFrom, "4294967296"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PrintSelectTest, FirstBadFieldGetsTheFocus) {
    started(1);
    // The later field is spoiled first, so the expected focus on kXTo follows the order of
    // checking, not the order of these writes. One message is shown although two fields are bad.
    controls.texts[kYFrom] = "400";
    controls.texts[kXTo] = "x";
    EXPECT_FALSE(dialog.ok());
    EXPECT_THAT(controls.focused, ElementsAre(kXTo));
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
