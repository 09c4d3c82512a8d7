// The printed pages on a recording canvas: every text, box and rule where it belongs, in device
// units, for a column unit of 70 (widest character 80) and a row pitch of 92 (height 86 plus an
// external leading of 6), so that a layout mixing up height and pitch, or u and the character
// width, shows at once.
#include "printing/page_layouts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "data/module_images.h"
#include "data/sign_magnitude.h"
#include "printing/recording_canvas.h"

namespace axiora {
namespace {

using ::testing::ElementsAreArray;

constexpr PrintFontMetrics kMetrics{80, 86, 6};
constexpr int kU = 70;
constexpr int kPitch = 92;
constexpr const char* kFile = "line3.pls";

std::vector<std::string> lines(const RecordedPage& page) {
    std::vector<std::string> out;
    for (const DrawOp& op : page) {
        out.push_back(describe(op));
    }
    return out;
}

std::vector<std::string> slice(const std::vector<std::string>& all, std::size_t first, std::size_t count) {
    if (first + count > all.size()) {
        return all;  // too short: the comparison shows the whole page
    }
    return {all.begin() + static_cast<std::ptrdiff_t>(first),
            all.begin() + static_cast<std::ptrdiff_t>(first + count)};
}

std::vector<std::string> header(const std::string& title) {
    return {
        "text 140 200 \"Positioning Module\"", "text 140 300 \"File Name\"",     "text 560 300 \"line3.pls\"",
        "text 140 400 \"Print item\"",         "text 560 400 \"" + title + "\"",
    };
}

// A started page, drawn by `render`, ended: the canvas with its pages.
template <typename Render>
RecordingCanvas renderOnPage(Render render) {
    RecordingCanvas canvas(kMetrics);
    canvas.startPage();
    render(canvas);
    canvas.endPage();
    EXPECT_EQ(canvas.misplacedCalls(), 0);
    return canvas;
}

const PageSetting kSetting{kU, kFile};

TEST(PageHeader, LabelsAtTwoUnitsValuesAtEight) {
    const RecordingCanvas canvas =
        renderOnPage([](PrintCanvas& c) { printPageHeader(c, kSetting, TextId::PrintTitleYPosition); });
    ASSERT_EQ(canvas.pages().size(), 1U);
    EXPECT_THAT(lines(canvas.pages()[0]), ElementsAreArray(header("Y axis Position data")));
}

TEST(PageLayout, UnitAndPitchFromTheFont) {
    EXPECT_EQ(columnUnit(kMetrics), 70);
    EXPECT_EQ(rowPitch(kMetrics), 92);
}

// ---- Parameter page ----------------------------------------------------------------------------

std::vector<std::string> parameterRow(int y, const std::string& item, const std::string& value,
                                      const std::string& range) {
    std::vector<std::string> out{
        "rect 70 " + std::to_string(y - 5) + " 3360 " + std::to_string(y + 105),
        "line 1120 " + std::to_string(y - 5) + " 1120 " + std::to_string(y + 105),
        "line 2170 " + std::to_string(y - 5) + " 2170 " + std::to_string(y + 105),
        "text 140 " + std::to_string(y) + " \"" + item + "\"",
        "text 1190 " + std::to_string(y) + " \"" + value + "\"",
    };
    if (!range.empty()) {
        out.push_back("text 2240 " + std::to_string(y) + " \"" + range + "\"");
    }
    return out;
}

AxisParameters sampleParameters() {
    AxisParameters p = defaultParameters();
    p.accelerationTime = 120;
    p.decelerationTime = 130;
    p.backlashCompensation = 7;
    p.biasSpeed = 15;
    p.outputFlags = 0x01;  // A type, forward rotation
    p.mCodeMode = 1;
    p.positionPassingTime = 6;
    p.speedLimit = 19999;
    p.highSpeedJog = 501;
    p.lowSpeedJog = 49;
    p.originMethod = 2;
    p.originDirection = 1;
    p.originCompensation = encodeSignMagnitude16(-5);
    p.originDwellTime = 11;
    p.originHighSpeed = 5001;
    p.originLowSpeed = 51;
    p.originAddress = encodeSignMagnitude24(-100);
    p.zone1Start = encodeSignMagnitude24(-1000);
    p.zone1End = encodeSignMagnitude24(2000);
    p.zone2Start = encodeSignMagnitude24(3);
    p.zone2End = encodeSignMagnitude24(4);
    p.zone3Start = encodeSignMagnitude24(-16744447);
    p.zone3End = encodeSignMagnitude24(16744447);
    return p;
}

TEST(ParameterPage, GoldenDrawList) {
    const AxisParameters p = sampleParameters();
    const RecordingCanvas canvas =
        renderOnPage([&](PrintCanvas& c) { printParameterPage(c, kSetting, Axis::X, p); });
    ASSERT_EQ(canvas.pages().size(), 1U);

    std::vector<std::string> expected = header("X axis Parameter");
    const auto append = [&](const std::vector<std::string>& more) {
        expected.insert(expected.end(), more.begin(), more.end());
    };
    append(parameterRow(680, "Item", "Value", "Range(unit)"));
    const std::vector<std::vector<std::string>> rows{
        {"Acceleration time", "120", "1 ~ 999 x10ms"},
        {"Deceleration time", "130", "1 ~ 999 x10ms"},
        {"Backlash compensation", "7", "0 ~ 999 pulse"},
        {"Bias speed", "15", "0 ~ 20000 pps"},
        {"S/W upper limit", "16744447", "+ 16744447 pulse"},
        {"S/W lower limit", "-16744447", "- 16744447 pulse"},
        {"Speed limit", "19999", "1 ~ 20000 pps"},
        {"Position passing time", "6", "0 ~ 999x10ms"},
        {"output type", "A type", "B type,A type"},
        {"Rotate direction", "forward rotation", "forward rotation, backward rotation"},
        {"M code Mode", "After", "With,After,No"},
        {"High speed jog", "501", "1 ~ 20000 pps"},
        {"Low speed jog", "49", "1 ~ 10000 pps"},
        {"Processing method of origin return", "Return when no origin L/S", ""},
        {"Origin returning direction ", "backward rotation", "forward rotation, backward rotation"},
        {"Origin compensation value", "-5", "+- 999 pulse"},
        {"High speed origin return", "5001", "1 ~ 20000 pps"},
        {"Low speed origin return", "51", "1 ~ 10000 pps"},
        {"Origin return address", "-100", "+- 16744447 pulse"},
        {"Origin returning dwell time", "11", "0 ~ 999x10ms"},
        {"ZONE #1 ON start point", "-1000", "+- 16744447 pulse"},
        {"ZONE #1 ON end point", "2000", "+- 16744447 pulse"},
        {"ZONE #2 ON start point", "3", "+- 16744447 pulse"},
        {"ZONE #2 ON end point", "4", "+- 16744447 pulse"},
        {"ZONE #3 ON position", "-16744447", "+- 16744447 pulse"},
        {"ZONE #3 ON end point", "16744447", "+- 16744447 pulse"},
    };
    ASSERT_EQ(rows.size(), 26U);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        append(parameterRow(800 + static_cast<int>(i) * kPitch, rows[i][0], rows[i][1], rows[i][2]));
    }
    EXPECT_THAT(lines(canvas.pages()[0]), ElementsAreArray(expected));
}

// The value text of one row for a chosen field content (the row's value is the 5th op of the row).
struct ValueCase {
    const char* name;
    void (*set)(AxisParameters&);
    int row;
    const char* value;
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

class ParameterValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ParameterValue, PrintsAsStored) {
    AxisParameters p = defaultParameters();
    GetParam().set(p);
    const RecordingCanvas canvas =
        renderOnPage([&](PrintCanvas& c) { printParameterPage(c, kSetting, Axis::Y, p); });
    const int y = 800 + GetParam().row * kPitch;
    const std::string expected = "text 1190 " + std::to_string(y) + " \"" + GetParam().value + "\"";
    EXPECT_THAT(lines(canvas.pages()[0]), ::testing::Contains(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ParameterValue,
    ::testing::Values(
        ValueCase{"DefaultUpperLimit", [](AxisParameters&) {}, 4, "16744447"},
        ValueCase{"DefaultLowerLimitDecoded", [](AxisParameters&) {}, 5, "-16744447"},
        ValueCase{"NegativeZeroIsZero", [](AxisParameters& p) { p.originAddress = 0x01000000; }, 18, "0"},
        ValueCase{"BitTwentyFourClearUnmasked", [](AxisParameters& p) { p.zone1Start = 0x02000005; }, 20,
                  "33554437"},
        ValueCase{"CompensationMinus999", [](AxisParameters& p) { p.originCompensation = 0x83E7; }, 15,
                  "-999"},
        ValueCase{"BTypeWhenBitZeroClear", [](AxisParameters& p) { p.outputFlags = 0x02; }, 8, "B type"},
        ValueCase{"BackwardFromBitOne", [](AxisParameters& p) { p.outputFlags = 0x02; }, 9,
                  "backward rotation"},
        ValueCase{"MCodeWith", [](AxisParameters& p) { p.mCodeMode = 0; }, 10, "With"},
        ValueCase{"MCodeNo", [](AxisParameters& p) { p.mCodeMode = 2; }, 10, "No"},
        ValueCase{"MCodeOutOfRangeAsNumber", [](AxisParameters& p) { p.mCodeMode = 7; }, 10, "7"},
        ValueCase{"Origin0", [](AxisParameters& p) { p.originMethod = 0; }, 13,
                  "Return after a origin L/S detection"},
        ValueCase{"Origin1", [](AxisParameters& p) { p.originMethod = 1; }, 13,
                  "Immediate return with detecting origin L/S"},
        ValueCase{"Origin3", [](AxisParameters& p) { p.originMethod = 3; }, 13,
                  "Return in case of no Z phase"},
        ValueCase{"OriginLowTwoBitsOnly", [](AxisParameters& p) { p.originMethod = 6; }, 13,
                  "Return when no origin L/S"},
        ValueCase{"DirectionBitZeroOnly", [](AxisParameters& p) { p.originDirection = 2; }, 14,
                  "forward rotation"},
        ValueCase{"SpeedAboveEditorRange", [](AxisParameters& p) { p.speedLimit = 65535; }, 6, "65535"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ParameterPage, YAxisTitle) {
    const AxisParameters p = defaultParameters();
    const RecordingCanvas canvas =
        renderOnPage([&](PrintCanvas& c) { printParameterPage(c, kSetting, Axis::Y, p); });
    EXPECT_THAT(slice(lines(canvas.pages()[0]), 0, 5), ElementsAreArray(header("Y axis Parameter")));
}

// ---- Position pages ----------------------------------------------------------------------------

std::vector<std::string> positionBox(int y) {
    std::vector<std::string> out{"rect 70 " + std::to_string(y - 5) + " 3430 " + std::to_string(y + 105)};
    for (const int x : {320, 530, 1020, 1230, 1580, 2070, 2630, 2910, 3190}) {
        out.push_back("line " + std::to_string(x) + " " + std::to_string(y - 5) + " " + std::to_string(x) +
                      " " + std::to_string(y + 105));
    }
    return out;
}

std::vector<std::string> positionTexts(int y, const std::vector<std::string>& texts) {
    std::vector<std::string> out = positionBox(y);
    const std::vector<int> xs{140, 350, 700, 1050, 1260, 1610, 2100, 2660, 2940, 3220};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        out.push_back("text " + std::to_string(xs[i]) + " " + std::to_string(y) + " \"" + texts[i] + "\"");
    }
    return out;
}

std::vector<std::string> positionHeaderRow() {
    std::vector<std::string> out = positionBox(680);
    const std::vector<std::pair<int, const char*>> texts{
        {140, "Step No."},       {350, "Coordinates"}, {560, "Override"}, {1050, "Op. Method"},
        {1260, "Invalid/Valid"}, {1610, "Op. Mode"},   {2100, "Address"}, {2660, "M Code"},
        {2940, "Speed No."},     {3220, "Dwell"},
    };
    for (const auto& [x, t] : texts) {
        out.push_back("text " + std::to_string(x) + " 680 \"" + t + "\"");
    }
    return out;
}

constexpr std::size_t kPageTop = 5 + 10 + 10;  // header lines, table header box and texts
constexpr std::size_t kRowOps = 10 + 10;       // one row's box and rules, then its ten texts

PositionTable sampleSteps() {
    PositionTable steps{};
    for (int n = 0; n < kStepCount; ++n) {
        PositionStep& s = steps[static_cast<std::size_t>(n)];
        s.mode = static_cast<std::uint8_t>(n % 8);
        s.address = encodeSignMagnitude24(n % 2 == 0 ? n * 100 : -n * 100);
        s.mCode = static_cast<std::uint8_t>(n % 256);
        s.speedNumber = static_cast<std::uint8_t>(n % 128);
        s.dwell = static_cast<std::uint16_t>(n * 3);
    }
    // Step 0: everything off. Step 1: everything on. Step 6: mode 6.
    steps[1].flags = kStepOverride | kStepIncremental | kStepEnd | kStepValid;
    steps[2].flags = kStepValid;
    steps[2].mode = 0x0A;  // only the low three bits count: "auto"
    return steps;
}

RecordingCanvas positionPages(int from, int to, const PositionTable& steps = sampleSteps()) {
    return renderOnPage([&](PrintCanvas& c) { printPositionPages(c, kSetting, Axis::X, steps, from, to); });
}

TEST(PositionPages, FirstPageGolden) {
    const RecordingCanvas canvas = positionPages(0, 60);
    ASSERT_EQ(canvas.pages().size(), 2U);
    const std::vector<std::string> page = lines(canvas.pages()[0]);
    ASSERT_EQ(page.size(), kPageTop + 60 * kRowOps);

    std::vector<std::string> expected = header("X axis Position data");
    const auto append = [&](const std::vector<std::string>& more) {
        expected.insert(expected.end(), more.begin(), more.end());
    };
    append(positionHeaderRow());
    append(positionTexts(
        800, {"0", "Absolute", " Disable ", "Continue", "Invalid", "single", "0", "0", "0", "0"}));
    append(positionTexts(892,
                         {"1", "Incremental", " Enable  ", "End", "Valid", "repeat", "-100", "1", "1", "3"}));
    append(positionTexts(984,
                         {"2", "Absolute", " Disable ", "Continue", "Valid", "auto", "200", "2", "2", "6"}));
    EXPECT_THAT(slice(page, 0, expected.size()), ElementsAreArray(expected));

    // Step 6 in mode 6, and the 60th row (step 59, mode 3) at 800 + 59 pitches.
    EXPECT_THAT(
        slice(page, kPageTop + 6 * kRowOps, kRowOps),
        ElementsAreArray(positionTexts(800 + 6 * kPitch, {"6", "Absolute", " Disable ", "Continue", "Invalid",
                                                          "Single operation", "600", "6", "6", "18"})));
    EXPECT_THAT(
        slice(page, kPageTop + 59 * kRowOps, kRowOps),
        ElementsAreArray(positionTexts(800 + 59 * kPitch, {"59", "Absolute", " Disable ", "Continue",
                                                           "Invalid", "cont", "-5900", "59", "59", "177"})));
}

TEST(PositionPages, ContinuationPageRepeatsBothHeaders) {
    const RecordingCanvas canvas = positionPages(0, 60);
    ASSERT_EQ(canvas.pages().size(), 2U);
    std::vector<std::string> expected = header("X axis Position data");
    const std::vector<std::string> table = positionHeaderRow();
    expected.insert(expected.end(), table.begin(), table.end());
    const std::vector<std::string> row = positionTexts(
        800, {"60", "Absolute", " Disable ", "Continue", "Invalid", "const", "6000", "60", "60", "180"});
    expected.insert(expected.end(), row.begin(), row.end());
    EXPECT_THAT(lines(canvas.pages()[1]), ElementsAreArray(expected));
}

TEST(PositionPages, ModeSevenAndFlagsOfAStep) {
    PositionTable steps{};
    steps[7].mode = 7;
    steps[7].flags = kStepOverride;
    const RecordingCanvas canvas = positionPages(7, 7, steps);
    ASSERT_EQ(canvas.pages().size(), 1U);
    EXPECT_THAT(slice(lines(canvas.pages()[0]), kPageTop, kRowOps),
                ElementsAreArray(positionTexts(800, {"7", "Absolute", " Enable  ", "Continue", "Invalid",
                                                     "Linear interpolated opr", "0", "0", "0", "0"})));
}

// The step numbers of each page, read from the first column of its rows.
std::vector<std::vector<int>> stepsPerPage(const RecordingCanvas& canvas) {
    std::vector<std::vector<int>> out;
    for (const RecordedPage& page : canvas.pages()) {
        std::vector<int> steps;
        for (const DrawOp& op : page) {
            if (op.kind == DrawOp::Kind::Text && op.x1 == 2 * kU && op.y1 >= 800) {
                steps.push_back(std::stoi(op.text));
            }
        }
        out.push_back(steps);
    }
    return out;
}

std::vector<int> run(int first, int last) {
    std::vector<int> out;
    for (int n = first; n <= last; ++n) {
        out.push_back(n);
    }
    return out;
}

struct PagingCase {
    const char* name;
    int from;
    int to;
    std::vector<std::vector<int>> pages;
};

void PrintTo(const PagingCase& c, std::ostream* os) {
    *os << c.name;
}

class PositionPaging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(PositionPaging, SixtyRowsToAPage) {
    const RecordingCanvas canvas = positionPages(GetParam().from, GetParam().to);
    EXPECT_EQ(stepsPerPage(canvas), GetParam().pages);
    for (const RecordedPage& page : canvas.pages()) {
        EXPECT_THAT(slice(lines(page), 0, 5), ElementsAreArray(header("X axis Position data")));
        EXPECT_THAT(slice(lines(page), 5, 20), ElementsAreArray(positionHeaderRow()));
    }
    EXPECT_FALSE(canvas.pageOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, PositionPaging,
    ::testing::Values(
        PagingCase{"DefaultSelection", 0, 15, {run(0, 15)}}, PagingCase{"OneStep", 42, 42, {{42}}},
        PagingCase{"ExactlyOnePage", 0, 59, {run(0, 59)}},
        PagingCase{"OneStepOver", 0, 60, {run(0, 59), {60}}},
        PagingCase{"TenToSeventyFive", 10, 75, {run(10, 69), run(70, 75)}},
        PagingCase{
            "AllSteps", 0, 299, {run(0, 59), run(60, 119), run(120, 179), run(180, 239), run(240, 299)}},
        PagingCase{"FromAboveToAscending", 75, 10, {run(10, 69), run(70, 75)}},
        PagingCase{"LastStep", 299, 299, {{299}}},
        PagingCase{"NeverPastTheLastStep", 250, 65535, {run(250, 299)}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(PrintedSteps, AscendingAndBounded) {
    EXPECT_EQ(printedSteps(0, 15), (StepRange{0, 15}));
    EXPECT_EQ(printedSteps(75, 10), (StepRange{10, 75}));
    EXPECT_EQ(printedSteps(5, 5).count(), 1);
    EXPECT_EQ(printedSteps(0, 1000), (StepRange{0, 299}));
    EXPECT_EQ(printedSteps(400, 300).count(), 0);
}

// A canvas that refuses the next page, as a stopped job does.
TEST(PositionPages, StopWhenTheNextPageIsRefused) {
    RecordingCanvas canvas(kMetrics);
    int gateCalls = 0;
    canvas.setPageGate([&] { return ++gateCalls <= 2; });  // the first page's start and end pass
    ASSERT_TRUE(canvas.startPage());
    printPositionPages(canvas, kSetting, Axis::X, sampleSteps(), 0, 299);
    canvas.endPage();
    EXPECT_EQ(canvas.pages().size(), 1U);
    EXPECT_EQ(canvas.misplacedCalls(), 0);
}

// ---- Speed page --------------------------------------------------------------------------------

std::vector<std::string> speedRow(int y, const std::vector<std::string>& texts) {
    std::vector<std::string> out{"rect 70 " + std::to_string(y - 5) + " 2940 " + std::to_string(y + 105)};
    for (const int x : {350, 770, 780, 1050, 1470, 1480, 1750, 2170, 2180, 2450}) {
        out.push_back("line " + std::to_string(x) + " " + std::to_string(y - 5) + " " + std::to_string(x) +
                      " " + std::to_string(y + 105));
    }
    const std::vector<int> xs{140, 420, 840, 1120, 1540, 1820, 2240, 2520};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        out.push_back("text " + std::to_string(xs[i]) + " " + std::to_string(y) + " \"" + texts[i] + "\"");
    }
    return out;
}

TEST(SpeedPage, GoldenDrawList) {
    SpeedTable speeds{};
    for (int n = 0; n < kSpeedCount; ++n) {
        speeds[static_cast<std::size_t>(n)] = static_cast<std::uint16_t>(1000 + n);
    }
    speeds[127] = 20000;
    const RecordingCanvas canvas = renderOnPage([&](PrintCanvas& c) { printSpeedPage(c, kSetting, speeds); });
    ASSERT_EQ(canvas.pages().size(), 1U);

    std::vector<std::string> expected = header("Speed data");
    const auto append = [&](const std::vector<std::string>& more) {
        expected.insert(expected.end(), more.begin(), more.end());
    };
    append(speedRow(680, {"Step No.", "Data", "Step No.", "Data", "Step No.", "Data", "Step No.", "Data"}));
    for (int i = 0; i < 32; ++i) {
        const auto n = [&](int k) { return std::to_string(k); };
        const auto v = [&](int k) { return std::to_string(speeds[static_cast<std::size_t>(k)]); };
        append(speedRow(800 + i * kPitch,
                        {n(i), v(i), n(i + 32), v(i + 32), n(i + 64), v(i + 64), n(i + 96), v(i + 96)}));
    }
    EXPECT_THAT(lines(canvas.pages()[0]), ElementsAreArray(expected));
    // The last row, written out: speed number 127 in the fourth group.
    EXPECT_THAT(slice(lines(canvas.pages()[0]), expected.size() - 19, 19),
                ElementsAreArray(
                    speedRow(800 + 31 * kPitch, {"31", "1031", "63", "1063", "95", "1095", "127", "20000"})));
}

}  // namespace
}  // namespace axiora
