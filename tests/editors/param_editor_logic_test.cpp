// The parameter editor's rules without a window: the form it fills from a parameter record, the
// number each field accepts, the order in which the fields are validated, how the form is stored
// back (codings, flags byte, radio groups with no button selected) and the zone rule, under which a
// zone that ends before it starts is never stored.
#include "editors/param_editor_logic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/module_images.h"
#include "data/sign_magnitude.h"
#include "support/parameter_sets.h"

namespace axiora {
namespace {

using test::unusualParameters;

// Drives the parameter form as data, without drawing a window. Most tests follow one path:
// screenOf turns a record into texts and button indexes, a test alters some of them,
// validateScreen turns them into values or names the first bad field, and storeParameters writes
// the values into a record. Validation looks at each field on its own, while the order of a zone's
// two bounds is checked only during the store, so a form can pass the first and still be stopped
// by the second. Whole records are compared in packed form, so a difference in any packed field
// counts.
bool sameBytes(const AxisParameters& a, const AxisParameters& b) {
    return packParameters(a) == packParameters(b);
}

// The expectation is not fatal: if the form is refused, the test is marked failed with the prompt,
// and the caller goes on with value-initialised values instead of reading an empty optional. Use
// it only for forms that are meant to pass.
ParamValues validated(const ParamScreen& screen) {
    const ParamValidation result = validateScreen(screen);
    EXPECT_TRUE(result.values.has_value()) << result.message;
    return result.values.value_or(ParamValues{});
}

TEST(ParamLayoutTest, ItemsFollowTheExchangeOrderWithEachFieldAndGroupOnce) {
    // The 26 items by their names: a number field as its ParamField, a radio group as its ParamGroup.
    struct Name {
        // Fields and groups are each numbered from zero in their own enum, so index 0 occurs in
        // both. Without this flag a field and a group with the same number would compare equal.
        bool group;
        int value;
        bool operator==(const Name&) const = default;
    };
    const auto field = [](ParamField f) { return Name{false, static_cast<int>(f)}; };
    const auto group = [](ParamGroup g) { return Name{true, static_cast<int>(g)}; };
    std::vector<Name> names;
    // One counter per field and per group. A duplicate leaves a 2 and an omission leaves a 0, so
    // both differ from the vectors of ones expected at the end.
    std::vector<int> fieldsSeen(kParamFieldCount, 0);
    std::vector<int> groupsSeen(kParamGroupCount, 0);
    for (const ParamItem& item : kParamItems) {
        names.push_back(Name{item.group, static_cast<int>(item.index)});
        // The conditional picks one of the two vectors by reference, and the increment then
        // changes that vector itself. The index is not range-checked here, so each item's index
        // must lie below the count of its own kind.
        ++(item.group ? groupsSeen : fieldsSeen)[item.index];
    }
    using enum ParamField;
    using enum ParamGroup;
    const std::vector<Name> exchangeOrder{
        field(AccelTime),       field(Backlash),     field(BiasSpeed),       field(DecelTime),
        field(JogHigh),         field(JogLow),       field(SpeedLimit),      field(LowerLimit),
        group(MCodeMode),       group(OriginMethod), field(PassTime),        field(OriginAddress),
        group(OriginDirection), field(OriginDwell),  field(OriginHighSpeed), field(OriginLowSpeed),
        field(UpperLimit),      field(Zone1End),     field(Zone1Begin),      field(Zone2End),
        field(Zone2Begin),      field(Zone3End),     field(Zone3Begin),      group(Rotation),
        group(OutputDirection), field(Compensation),
    };
    // Vector equality compares the lengths as well as the order, so a missing or an extra item
    // fails here too.
    EXPECT_TRUE(names == exchangeOrder);
    // The list above is written by hand, whereas these counts follow the constants. A field added
    // to the count but given no item in the layout shows up here as a 0.
    EXPECT_EQ(fieldsSeen, std::vector<int>(kParamFieldCount, 1));
    EXPECT_EQ(groupsSeen, std::vector<int>(kParamGroupCount, 1));
}

// The position of a caption is the button index that the form holds, so swapping two captions
// would give stored settings the opposite meaning. For example, index 2 of the M code group must
// stay "None", which is what the default record selects.
TEST(ParamLayoutTest, RadioGroupsInTheirIndexOrder) {
    const auto captions = [](ParamGroup g) {
        const ParamGroupLayout& layout = layoutOf(g);
        std::vector<std::string> shown;
        // Groups have between two and four buttons, so the loop is bounded by the layout's own
        // count and not by the capacity of its caption list.
        for (std::size_t b = 0; b < layout.count; ++b) {
            shown.emplace_back(text(layout.captions[b]));
        }
        return shown;
    };
    using Captions = std::vector<std::string>;
    EXPECT_EQ(captions(ParamGroup::OutputDirection), (Captions{"B Type", "A Type"}));
    EXPECT_EQ(captions(ParamGroup::MCodeMode), (Captions{"With", "After", "None"}));
    EXPECT_EQ(captions(ParamGroup::Rotation), (Captions{"Forward", "Backward"}));
    EXPECT_EQ(captions(ParamGroup::OriginMethod),
              (Captions{"after Near Zero signal 'On'", "after Near Zero signal 'On' and 'Off'",
                        "by Near Zero signal and Limit signal", "by Near Zero signal only"}));
    EXPECT_EQ(captions(ParamGroup::OriginDirection), (Captions{"Forward", "Backward"}));
}

// Checks the texts as a user sees them: plain decimals without padding or units, and a leading
// minus for negative values. The button indexes are read against the caption order checked above.
TEST(ParamScreenTest, DefaultsShowAsTheUserReadsThem) {
    const ParamScreen screen = screenOf(defaultParameters());
    EXPECT_EQ(screen.textOf(ParamField::AccelTime), "100");
    EXPECT_EQ(screen.textOf(ParamField::PassTime), "5");
    EXPECT_EQ(screen.textOf(ParamField::SpeedLimit), "20000");
    EXPECT_EQ(screen.textOf(ParamField::UpperLimit), "16744447");
    EXPECT_EQ(screen.textOf(ParamField::LowerLimit), "-16744447");
    EXPECT_EQ(screen.textOf(ParamField::OriginHighSpeed), "5000");
    EXPECT_EQ(screen.textOf(ParamField::Compensation), "0");
    EXPECT_EQ(screen.indexOf(ParamGroup::MCodeMode), 2);        // "None"
    EXPECT_EQ(screen.indexOf(ParamGroup::OriginDirection), 1);  // "Backward"
    EXPECT_EQ(screen.indexOf(ParamGroup::OriginMethod), 0);
    EXPECT_EQ(screen.indexOf(ParamGroup::Rotation), 0);
    EXPECT_EQ(screen.indexOf(ParamGroup::OutputDirection), 0);  // "B Type"
}

// Bit 0 gives the output direction and bit 1 the rotation. Each record sets just one of the two
// bits, so if the bits were exchanged, both halves of the test would fail.
TEST(ParamScreenTest, TheFlagsByteSplitsIntoOutputDirectionAndRotation) {
    AxisParameters p = defaultParameters();
    p.outputFlags = 0x01;  // A type, forward
    EXPECT_EQ(screenOf(p).indexOf(ParamGroup::OutputDirection), 1);
    EXPECT_EQ(screenOf(p).indexOf(ParamGroup::Rotation), 0);
    p.outputFlags = 0x02;  // B type, backward
    EXPECT_EQ(screenOf(p).indexOf(ParamGroup::OutputDirection), 0);
    EXPECT_EQ(screenOf(p).indexOf(ParamGroup::Rotation), 1);
}

TEST(ParamScreenTest, AValueFromTheModuleOutsideItsGroupSelectsNoButton) {
    AxisParameters p = defaultParameters();
    p.mCodeMode = 9;
    // The group has four methods with indexes 0 to 3, so 4 is the first value past its end. The
    // result must be -1 and not the nearest button, because a later store would otherwise replace
    // the module's value.
    p.originMethod = 4;
    EXPECT_EQ(screenOf(p).indexOf(ParamGroup::MCodeMode), -1);
    EXPECT_EQ(screenOf(p).indexOf(ParamGroup::OriginMethod), -1);
}

TEST(ParamStoreTest, FormRoundTripRestoresEveryField) {
    const AxisParameters original = unusualParameters();
    // The target starts with the defaults while the form comes from a record with other values, so
    // a field that the store forgets keeps its default and the byte comparison fails.
    AxisParameters stored = defaultParameters();
    // An empty result means that no zone stopped the store. A number would be that of the zone
    // whose end lies before its start.
    EXPECT_EQ(storeParameters(validated(screenOf(original)), stored), std::nullopt);
    EXPECT_TRUE(sameBytes(stored, original));
    // The sign is the top bit and the rest is the magnitude: 999 is 0x03E7, and adding 0x8000
    // gives 0x83E7. Two's complement would give 0xFC19 instead.
    EXPECT_EQ(stored.originCompensation, 0x83E7) << "-999 in sign-magnitude 16";
    // Here the sign is bit 24, above a magnitude of 24 bits: 16744447 is 0xFF7FFF, and adding
    // 0x01000000 gives 0x01FF7FFF.
    EXPECT_EQ(stored.zone2Start, 0x01FF7FFFu) << "-16744447 in sign-magnitude 24";
}

TEST(ParamStoreTest, ARadioGroupWithNoButtonSelectedKeepsItsValue) {
    AxisParameters p = defaultParameters();
    p.mCodeMode = 9;  // as a module may have sent it
    p.originDirection = 7;
    ParamScreen screen = screenOf(p);
    // The form is stored into the record it was filled from, since an index of -1 carries no value
    // of its own. The store can only leave such a field as it stands in the target.
    EXPECT_EQ(storeParameters(validated(screen), p), std::nullopt);
    EXPECT_EQ(p.mCodeMode, 9);
    EXPECT_EQ(p.originDirection, 7);
}

TEST(ParamStoreTest, TheFlagsByteIsBuiltFromTheTwoGroups) {
    AxisParameters p = defaultParameters();
    p.outputFlags = 0xFC;  // bits 2..7 are not the editor's
    ParamScreen screen = screenOf(p);
    screen.indexOf(ParamGroup::OutputDirection) = 1;
    screen.indexOf(ParamGroup::Rotation) = 1;
    // The flags byte is written after the zones, so this check also depends on the default zones
    // passing the zone rule.
    storeParameters(validated(screen), p);
    // The byte is built afresh as 1 for A type plus 2 for backward, giving 0x03. The old bits 2 to
    // 7 of 0xFC are dropped and not carried over.
    EXPECT_EQ(p.outputFlags, 0x03);
    screen.indexOf(ParamGroup::OutputDirection) = 0;
    storeParameters(validated(screen), p);
    // With B type selected the sum is 0 plus 2. Storing over the previous 0x03 shows that bit 0 is
    // cleared as well as set.
    EXPECT_EQ(p.outputFlags, 0x02);
}

// ---- Numbers -------------------------------------------------------------------------------------

struct NumberCase {
    const char* text;
    ParamNumberKind kind;
    // Empty when the text is not a number of this kind. A number given here may still lie outside
    // the range of a particular field, because that range is applied later, in validation.
    std::optional<std::int64_t> number;
};

class FieldNumberTest : public ::testing::TestWithParam<NumberCase> {};

// The cases show what surrounds a number and what spoils it. Blanks at both ends and a leading
// plus are accepted, but a blank inside, a letter, a decimal point or a second sign refuses the
// whole text. An unsigned kind refuses the minus sign itself, so even "-0" fails.
TEST_P(FieldNumberTest, ReadsTheWholeTextOrNothing) {
    EXPECT_EQ(fieldNumber(GetParam().text, GetParam().kind), GetParam().number)
        << '"' << GetParam().text << '"';
}

// The last case has more digits than 64 bits can hold. It yields a capped value of 10 to the power
// 12 and not an empty result, which is still far beyond every bound tested below, so such a text
// cannot wrap round into an accepted number.
INSTANTIATE_TEST_SUITE_P(Texts, FieldNumberTest,
                         ::testing::Values(NumberCase{"100", ParamNumberKind::Unsigned, 100},
                                           NumberCase{"  42 ", ParamNumberKind::Unsigned, 42},
                                           NumberCase{"+7", ParamNumberKind::Unsigned, 7},
                                           NumberCase{"-1", ParamNumberKind::Unsigned, std::nullopt},
                                           NumberCase{"-0", ParamNumberKind::Unsigned, std::nullopt},
                                           NumberCase{"-16744447", ParamNumberKind::Signed, -16744447},
                                           NumberCase{"\t-5", ParamNumberKind::Signed16, -5},
                                           NumberCase{"", ParamNumberKind::Signed, std::nullopt},
                                           NumberCase{"   ", ParamNumberKind::Unsigned, std::nullopt},
                                           NumberCase{"-", ParamNumberKind::Signed, std::nullopt},
                                           NumberCase{"12a", ParamNumberKind::Unsigned, std::nullopt},
                                           NumberCase{"1 2", ParamNumberKind::Unsigned, std::nullopt},
                                           NumberCase{"0x10", ParamNumberKind::Unsigned, std::nullopt},
                                           NumberCase{"1.5", ParamNumberKind::Signed, std::nullopt},
                                           NumberCase{"--3", ParamNumberKind::Signed, std::nullopt},
                                           NumberCase{"99999999999999999999999", ParamNumberKind::Signed,
                                                      1'000'000'000'000}));

// ---- Validation ----------------------------------------------------------------------------------

struct BoundCase {
    // Becomes the last part of the test's name through the generator below the list, so it must be
    // unique and made of letters and digits only, as GoogleTest requires.
    const char* name;
    ParamField field;
    const char* text;
    bool accepted;
};

class ParamBoundTest : public ::testing::TestWithParam<BoundCase> {};

// One field is changed in an otherwise valid form, so a refusal can only come from that field.
// Most cases sit on a bound or one step past it: 999 is accepted as an acceleration time and 1000
// is not. Letters and empty text are refused through the same path as a number out of range.
TEST_P(ParamBoundTest, FieldAcceptsItsRangeAndNothingElse) {
    const BoundCase& c = GetParam();
    ParamScreen screen = screenOf(defaultParameters());
    screen.textOf(c.field) = c.text;
    const ParamValidation result = validateScreen(screen);
    EXPECT_EQ(result.values.has_value(), c.accepted);
    if (!c.accepted) {
        EXPECT_EQ(result.failed, c.field);
        // The prompt depends on the field alone and not on the kind of mistake, so "abc" and
        // "1000" in the acceleration time give the same sentence.
        EXPECT_EQ(result.message, rangePrompt(c.field));
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Bounds, ParamBoundTest,
    ::testing::Values(
        BoundCase{"AccelZero",            ParamField::AccelTime,       "0",          false},
        BoundCase{"AccelOne",             ParamField::AccelTime,       "1",          true},
        BoundCase{"Accel999",             ParamField::AccelTime,       "999",        true},
        BoundCase{"Accel1000",            ParamField::AccelTime,       "1000",       false},
        BoundCase{"DecelZero",            ParamField::DecelTime,       "0",          false},
        BoundCase{"BacklashZero",         ParamField::Backlash,        "0",          true},
        BoundCase{"BacklashNegative",     ParamField::Backlash,        "-1",         false},
        BoundCase{"Bias20000",            ParamField::BiasSpeed,       "20000",      true},
        BoundCase{"Bias20001",            ParamField::BiasSpeed,       "20001",      false},
        BoundCase{"JogHighZero",          ParamField::JogHigh,         "0",          false},
        BoundCase{"JogLow10000",          ParamField::JogLow,          "10000",      true},
        BoundCase{"JogLow10001",          ParamField::JogLow,          "10001",      false},
        BoundCase{"SpeedLimit20001",      ParamField::SpeedLimit,      "20001",      false},
        BoundCase{"LowerAtBound",         ParamField::LowerLimit,      "-16744447",  true},
        BoundCase{"LowerPastBound",       ParamField::LowerLimit,      "-16744448",  false},
        BoundCase{"UpperAtBound",         ParamField::UpperLimit,      "16744447",   true},
        BoundCase{"UpperPastBound",       ParamField::UpperLimit,      "16744448",   false},
        BoundCase{"PassTime1000",         ParamField::PassTime,        "1000",       false},
        BoundCase{"AddressPastBound",     ParamField::OriginAddress,   "-16744448",  false},
        BoundCase{"DwellZero",            ParamField::OriginDwell,     "0",          true},
        BoundCase{"OriginLowZero",        ParamField::OriginLowSpeed,  "0",          false},
        BoundCase{"OriginLow10001",       ParamField::OriginLowSpeed,  "10001",      false},
        BoundCase{"OriginHigh20000",      ParamField::OriginHighSpeed, "20000",      true},
        BoundCase{"ZoneEndPastBound",     ParamField::Zone3End,        "16744448",   false},
        BoundCase{"ZoneBeginAtBound",     ParamField::Zone1Begin,      "-16744447",  true},
        BoundCase{"CompensationLowest",   ParamField::Compensation,    "-999",       true},
        BoundCase{"CompensationPast",     ParamField::Compensation,    "-1000",      false},
        BoundCase{"CompensationShortMax", ParamField::Compensation,    "40000",      false},
        BoundCase{"LettersInAccel",       ParamField::AccelTime,       "abc",        false},
        BoundCase{"EmptyUpperLimit",      ParamField::UpperLimit,      "",           false}),
    [](const ::testing::TestParamInfo<BoundCase>& caseInfo) { return std::string(caseInfo.param.name); });
// clang-format on

TEST(ParamValidationTest, TheMessageNamesTheAllowedRange) {
    EXPECT_EQ(rangePrompt(ParamField::AccelTime), "Please enter an integer between 1 and 999.");
    EXPECT_EQ(rangePrompt(ParamField::LowerLimit), "Please enter an integer between -16744447 and 16744447.");
    EXPECT_EQ(rangePrompt(ParamField::Compensation), "Please enter an integer between -999 and 999.");
}

// The bad texts pile up and none is repaired, so each new one must take over the report by its
// position: first item 11, then item 8, then item 4.
TEST(ParamValidationTest, TheFirstFieldInExchangeOrderIsReported) {
    // Upper Limit is item 17, Pass Time item 11, Lower Limit item 8: the form's visual order differs.
    ParamScreen screen = screenOf(defaultParameters());
    screen.textOf(ParamField::UpperLimit) = "x";
    screen.textOf(ParamField::PassTime) = "x";
    // Compensation is the last of the 26 items, so it must not be reported while any other field
    // is bad.
    screen.textOf(ParamField::Compensation) = "x";
    EXPECT_EQ(validateScreen(screen).failed, ParamField::PassTime);
    screen.textOf(ParamField::LowerLimit) = "x";
    EXPECT_EQ(validateScreen(screen).failed, ParamField::LowerLimit);
    screen.textOf(ParamField::DecelTime) = "x";  // item 4, before Jog Speed although drawn below Accel
    EXPECT_EQ(validateScreen(screen).failed, ParamField::DecelTime);
}

// With both bounds bad, the end is reported because it is item 20 and the begin is item 21. A
// layout sorted by how people read a zone would put the cursor in the other field.
TEST(ParamValidationTest, ZoneEndIsExchangedBeforeItsBegin) {
    ParamScreen screen = screenOf(defaultParameters());
    screen.textOf(ParamField::Zone2Begin) = "x";
    screen.textOf(ParamField::Zone2End) = "x";
    EXPECT_EQ(validateScreen(screen).failed, ParamField::Zone2End);
}

// ---- Zones ---------------------------------------------------------------------------------------

class ParamZoneTest : public ::testing::Test {
  protected:
    // The stored record before the store, and a form that changes every field of it.
    AxisParameters before = defaultParameters();
    ParamScreen screen = screenOf(unusualParameters());

    // Only puts texts into the form. Nothing is checked until the form is validated, so a reversed
    // zone can be set up here.
    void setZone(ParamField begin, const char* beginText, ParamField end, const char* endText) {
        screen.textOf(begin) = beginText;
        screen.textOf(end) = endText;
    }
};

TEST_F(ParamZoneTest, AZoneEndingBeforeItsStartIsStoppedWithItsNumberAndStoresNeitherBound) {
    setZone(ParamField::Zone2Begin, "100", ParamField::Zone2End, "99");
    // Works on a copy, so that the untouched record remains for comparing the fields that must not
    // change.
    AxisParameters stored = before;
    // Validation lets this form through, since 100 and 99 are each within range. The store then
    // finds 99 below 100 and returns the number of the zone.
    EXPECT_EQ(storeParameters(validated(screen), stored), 2);

    const AxisParameters wanted = unusualParameters();
    // The fields stored before the zones, and zone 1, have their new values.
    EXPECT_EQ(stored.accelerationTime, wanted.accelerationTime);
    // A stopped store is not rolled back: what was written before the failing zone stays, so the
    // record ends up partly new. A caller that needs all or nothing has to store into a copy.
    EXPECT_EQ(stored.originAddress, wanted.originAddress);
    EXPECT_EQ(stored.originCompensation, wanted.originCompensation);
    EXPECT_EQ(stored.mCodeMode, wanted.mCodeMode);
    EXPECT_EQ(stored.zone1Start, wanted.zone1Start);
    EXPECT_EQ(stored.zone1End, wanted.zone1End);
    // Neither bound of zone 2 is stored, nor anything after it.
    EXPECT_EQ(stored.zone2Start, before.zone2Start);
    EXPECT_EQ(stored.zone2End, before.zone2End);
    EXPECT_EQ(stored.zone3Start, before.zone3Start);
    EXPECT_EQ(stored.zone3End, before.zone3End);
    // The flags byte comes after the three zones, so output direction and rotation keep their old
    // values too, although their buttons were valid.
    EXPECT_EQ(stored.outputFlags, before.outputFlags);
}

// In sign-magnitude form -3 is 0x01000003, which as a plain unsigned number is larger than 5, and
// -5 is larger than 3. Comparing the stored codes would therefore accept 5 .. -3 and refuse -5 ..
// 3. Equal bounds, as in 77 .. 77, are allowed.
TEST_F(ParamZoneTest, EachZoneIsCheckedAsSignedValues) {
    struct Case {
        ParamField begin;
        const char* beginText;
        ParamField end;
        const char* endText;
        std::optional<int> failedZone;
    };
    const std::vector<Case> cases{
        {ParamField::Zone1Begin, "1", ParamField::Zone1End, "0", 1},
        {ParamField::Zone1Begin, "-5", ParamField::Zone1End, "3", std::nullopt},
        {ParamField::Zone1Begin, "5", ParamField::Zone1End, "-3", 1},  // unsigned fields would pass this
        {ParamField::Zone2Begin, "77", ParamField::Zone2End, "77", std::nullopt},
        {ParamField::Zone3Begin, "-1", ParamField::Zone3End, "-2", 3},
        {ParamField::Zone3Begin, "-16744447", ParamField::Zone3End, "16744447", std::nullopt},
    };
    for (const Case& c : cases) {
        // Starts each case from a form with good zones. Otherwise the bad zone 1 of the third case
        // would remain and stop the store before the cases for zones 2 and 3 were reached.
        screen = screenOf(unusualParameters());
        setZone(c.begin, c.beginText, c.end, c.endText);
        AxisParameters stored = before;
        EXPECT_EQ(storeParameters(validated(screen), stored), c.failedZone)
            << c.beginText << " .. " << c.endText;
    }
}

// Zones are numbered from 1 here, as in the result of storeParameters, so that number can be
// passed on unchanged.
TEST(ParamZoneMessageTest, EachZoneHasItsMessage) {
    EXPECT_EQ(
        text(zoneMessage(1)),
        "Setting Zone #1, end point of ON state must bigger than or equal with the start point of OFF state");
    EXPECT_EQ(
        text(zoneMessage(3)),
        "Setting Zone #3, end point of ON state must bigger than or equal with the start point of OFF state");
}

TEST(ParamCaptionTest, TheAxisLetterLeadsTheCaption) {
    EXPECT_EQ(parameterCaption(Axis::X), "X Axis Parameter set(PULSE)");
    EXPECT_EQ(parameterCaption(Axis::Y), "Y Axis Parameter set(PULSE)");
}

TEST(ParamOriginMethodsTest, OnlyTheTwoAxisPulseModuleOffersTheLastTwoMethods) {
    ModelSelection model;
    for (std::uint8_t kind : {0, 3, 255}) {
        model.moduleKind = kind;
        // The kind is a byte, which a stream would print as a character, so it is widened to int
        // for the failure message.
        EXPECT_FALSE(twoAxisOriginMethodsAvailable(model)) << int{kind};
    }
    model.moduleKind = 1;
    EXPECT_TRUE(twoAxisOriginMethodsAvailable(model));
}

}  // namespace
}  // namespace axiora
