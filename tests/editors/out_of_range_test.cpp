// Where a data set holds values the editors would not accept: each parameter range and radio group,
// the step columns and modes, the speeds, and the one message that names the items.
#include "editors/out_of_range.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/sign_magnitude.h"

namespace axiora {
namespace {

TEST(OutOfRange, TheDefaultsAreWithinEveryRange) {
    const AxisDataSet data = makeDefaultDataSet();
    EXPECT_FALSE(parametersOutOfRange(data.params(Axis::X)));
    EXPECT_TRUE(stepsOutOfRange(data.steps(Axis::Y)).empty());
    EXPECT_TRUE(speedsOutOfRange(data.speeds).empty());
    EXPECT_FALSE(outOfRangeReport(data).has_value());
}

// Each case spoils one field of an otherwise valid record, so a bound that is not checked fails
// under its own name. The signed fields are set through their sign-magnitude encoding, except the
// zone bound, whose raw bit 25 lies above the sign bit.
TEST(OutOfRange, EachParameterBoundAndGroupCounts) {
    const std::vector<std::pair<const char*, std::function<void(AxisParameters&)>>> cases = {
        {"accel time 0", [](AxisParameters& p) { p.accelerationTime = 0; }},
        {"bias speed 20001", [](AxisParameters& p) { p.biasSpeed = 20001; }},
        {"jog low 10001", [](AxisParameters& p) { p.lowSpeedJog = 10001; }},
        {"upper limit beyond", [](AxisParameters& p) { p.upperLimit = encodeSignMagnitude24(16744448); }},
        {"zone bound with bit 25", [](AxisParameters& p) { p.zone2Start = 0x02000005; }},
        {"compensation -1000",
         [](AxisParameters& p) { p.originCompensation = encodeSignMagnitude16(-1000); }},
        {"M code mode 3", [](AxisParameters& p) { p.mCodeMode = 3; }},
        {"origin method 4", [](AxisParameters& p) { p.originMethod = 4; }},
        {"origin direction 2", [](AxisParameters& p) { p.originDirection = 2; }},
    };
    for (const auto& [name, spoil] : cases) {
        // A fresh record for each case keeps an earlier spoiled value from making a later case
        // pass.
        AxisParameters p = makeDefaultDataSet().params(Axis::X);
        spoil(p);
        EXPECT_TRUE(parametersOutOfRange(p)) << name;
    }
    // The bounds themselves are in range.
    AxisParameters p = makeDefaultDataSet().params(Axis::X);
    // All four bounds are set in one record, since a single wrongly refused value is enough to
    // fail the check below.
    p.biasSpeed = 20000;
    p.lowerLimit = encodeSignMagnitude24(-16744447);
    p.originCompensation = encodeSignMagnitude16(-999);
    p.originMethod = 3;
    EXPECT_FALSE(parametersOutOfRange(p));
}

// The result lists table indices, which are the step numbers, in ascending order. Steps 5 and 6
// hold the largest accepted values and must not appear, nor may the untouched zero steps.
TEST(OutOfRange, StepsWithAnUnnamedModeOrANumberOkRefuses) {
    PositionTable table{};
    table[1].mode = 6;  // no name
    table[2].address = encodeSignMagnitude24(-16744448);
    table[3].speedNumber = 128;
    table[4].dwell = 1000;
    table[5].address = encodeSignMagnitude24(16744447);  // the bounds pass
    table[5].speedNumber = 127;
    table[5].dwell = 999;
    table[5].mode = 0x35;  // mode 5 in the low bits
    table[6].mCode = 255;
    EXPECT_EQ(stepsOutOfRange(table), (std::vector<int>{1, 2, 3, 4}));
}

// 20000 is the last accepted speed. Entry 127 checks that the scan reaches a high index and that
// 65535 is read as unsigned: as a signed 16-bit number it would be -1 and pass an upper bound.
TEST(OutOfRange, SpeedsAbove20000) {
    SpeedTable speeds{};
    speeds[0] = 20000;
    speeds[7] = 20001;
    speeds[127] = 65535;
    EXPECT_EQ(speedsOutOfRange(speeds), (std::vector<int>{7, 127}));
}

// Parameters come first, then position data, then speeds, which is why the Y axis line stands
// above the X axis line. Items without a fault get no line.
TEST(OutOfRange, TheReportNamesTheItemsInTheDialogsWords) {
    AxisDataSet data = makeDefaultDataSet();
    data.params(Axis::Y).speedLimit = 0;
    data.steps(Axis::X)[12].dwell = 5000;
    // The low four bits give mode 15, which has no name, so step 40 is listed beside step 12,
    // whose dwell is above 999.
    data.steps(Axis::X)[40].mode = 0x0F;
    data.speeds[3] = 30000;
    EXPECT_EQ(
        outOfRangeReport(data),
        "The file holds values outside the ranges the editors accept. They are kept as they are; O K and "
        "Write refuse them until they are corrected:\n"
        "Y Axis parameter\nX Axis Position Data (steps 12, 40)\nSpeed data (speed numbers 3)");
}

TEST(OutOfRange, NumberListsNameTheFirstAndCountTheRest) {
    const std::vector<int> few{4, 8};
    EXPECT_EQ(numberList(few), "4, 8");
    // The values are 0, 2 up to 48. The first ten are written out and the other 25 - 10 = 15 are
    // only counted.
    std::vector<int> many(25);
    for (int i = 0; i < 25; ++i) {
        many[static_cast<std::size_t>(i)] = i * 2;
    }
    EXPECT_EQ(numberList(many), "0, 2, 4, 6, 8, 10, 12, 14, 16, 18 and 15 more");
    // Ten numbers still fit without a remainder, so no "and 0 more" follows. Equal numbers are not
    // merged.
    EXPECT_EQ(numberList(std::vector<int>(10, 1)), "1, 1, 1, 1, 1, 1, 1, 1, 1, 1");
    EXPECT_EQ(numberList(std::vector<int>{}), "");
}

}  // namespace
}  // namespace axiora
