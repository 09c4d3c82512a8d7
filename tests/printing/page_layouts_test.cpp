// The printed pages on a recording canvas, with fonts of three shapes (the nominal fixed-pitch print
// font, a much wider fixed-pitch one, and a proportional one whose height and leading differ) and on
// three papers: what each page prints, row by row and column by column; where the rows and the
// header lines go; that the columns are as wide as the widest text they can print; that a table too
// wide or too long for the paper gets the largest font that fits; and, for every page of every item,
// that no text runs off the paper, into a rule or into another text.
#include "printing/page_layouts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "data/module_images.h"
#include "data/sign_magnitude.h"
#include "printing/print_job.h"
#include "printing/recording_canvas.h"
#include "support/page_geometry.h"

namespace axiora {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Rows = std::vector<std::vector<std::string>>;

// Draws pages on a RecordingCanvas, which keeps each page as a list of drawing operations, and
// compares those lists with literal texts and coordinates. renderOnPage opens a page, runs a
// layout and closes the page; the helpers then read the operations back as text rows, boxes and
// rule positions. The expected coordinates put the labels at 140, the table's left edge at 70 and
// the first data row at 800, so moving any of these in the layouts breaks several tests at once.
// Exact column widths are checked on a page of 8000 by 9000 units, where the tables keep the full
// font. The last part crosses the font and paper lists with the five print items.
constexpr const char* kFile = "line3.pls";
const PageSetting kSetting{kFile};

// A proportional face: narrow and wide letters, capitals wider still, digits of one width, and a
// taller cell with an external leading.
class ProportionalFont final : public PrintFont {
  public:
    // Height 92 and leading 26. The leading is above the 20 units a row adds at least, so this
    // font takes the other branch of the row pitch: 92 + 26 = 118.
    PrintFontMetrics metrics() const override { return {92, 26}; }
    // Adds up a width for each byte, so a text's width depends on its letters and not just on its
    // length: "Item" is 54 + 40 + 40 + 66 = 200, where four digits are 184. A layout that
    // multiplied the length by one character width would misplace its columns with this font.
    int textWidth(std::string_view text) const override {
        int width = 0;
        for (const char c : text) {
            if (c == 'i' || c == 'l' || c == 'j' || c == '.' || c == ',' || c == '/' || c == '\'') {
                width += 18;
            } else if (c == 'm' || c == 'w' || c == 'M' || c == 'W') {
                // M and W have to be matched before the range of capitals below, which would give
                // them 54.
                width += 66;
            } else if (c >= 'A' && c <= 'Z') {
                width += 54;
            } else if (c >= '0' && c <= '9') {
                width += 46;
            } else if (c == ' ') {
                width += 22;
            } else {
                width += 40;
            }
        }
        return width;
    }
};

// A font with the name it gets in the test names; the font is shared, not copied, when cases are
// combined.
struct FontCase {
    const char* name;
    std::shared_ptr<const PrintFont> font;
};

// Built once, on the first call, and handed out by reference. The order matters: the tests take
// index 0 as the nominal font of 40-unit characters and index 1 as the wide one of 62.
const std::vector<FontCase>& fonts() {
    static const std::vector<FontCase> cases{
        {"Nominal", std::make_shared<FixedPitchPrintFont>()},
        {"Wide", std::make_shared<FixedPitchPrintFont>(62, 80, 0)},
        {"Proportional", std::make_shared<ProportionalFont>()},
    };
    return cases;
}

// A printable area, width first, with the name it gets in the test names.
struct PaperCase {
    const char* name;
    PageArea area;
};

// The landscape sheet is short, so long tables meet the bottom edge there, while A5 is narrow and
// presses on the column widths. Together they make both limits of the font scale matter.
const std::vector<PaperCase>& papers() {
    static const std::vector<PaperCase> cases{
        {"A4", kA4PrintableArea},
        {"LetterLandscape", {6400, 4900}},
        {"A5", {3300, 4700}},
    };
    return cases;
}

// One description for each operation, in drawing order, so comparing the result checks the order
// of the calls as well as their coordinates.
std::vector<std::string> lines(const RecordedPage& page) {
    std::vector<std::string> out;
    for (const DrawOp& op : page) {
        out.push_back(describe(op));
    }
    return out;
}

// A started page, drawn by `render`, ended: the canvas with its pages.
template <typename Render>
RecordingCanvas renderOnPage(Render render, std::shared_ptr<const PrintFont> font = nullptr,
                             PageArea area = kA4PrintableArea) {
    // A null font leaves the canvas with its nominal font of 40-unit characters; the width checks
    // that pass nullptr count on that.
    RecordingCanvas canvas(std::move(font), area);
    // The layouts draw on a page that is already open. Those that need more pages end the current
    // one and start the next themselves, so the endPage below closes the last page of the run.
    canvas.startPage();
    render(canvas);
    canvas.endPage();
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns the canvas.
    EXPECT_EQ(canvas.misplacedCalls(), 0);
    return canvas;
}

// The texts of the page's table (at or below the table header row), row by row.
Rows tableRows(const RecordedPage& page) {
    // The number of rows skipped is capped at the number there are, so a page with fewer than
    // three rows gives an empty table and not an iterator past the end.
    Rows rows;
    for (const std::vector<std::string>& row : test::textRows(page)) {
        rows.push_back(row);
    }
    // The page header takes the first three rows.
    return Rows(rows.begin() + std::min<std::ptrdiff_t>(3, static_cast<std::ptrdiff_t>(rows.size())),
                rows.end());
}

// The three rows above each table as textRows reports them; the first has one cell because nothing
// is printed beside it.
Rows headerRows(const std::string& title) {
    return {{"Positioning Module"}, {"File Name", kFile}, {"Print item", title}};
}

Rows firstRows(const RecordedPage& page, std::size_t count) {
    const Rows all = test::textRows(page);
    // The count is capped at the rows there are, so a short page fails the comparison with its
    // real content and does not read out of range.
    return Rows(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(count, all.size())));
}

// The pointers refer into `page`, so the canvas that owns it must outlive the result. Drawing
// order is kept, which is why the callers may take front as the header row's box and back as the
// last row's.
std::vector<const DrawOp*> opsOf(const RecordedPage& page, DrawOp::Kind kind) {
    std::vector<const DrawOp*> out;
    for (const DrawOp& op : page) {
        if (op.kind == kind) {
            out.push_back(&op);
        }
    }
    return out;
}

// The x of every vertical rule of the row box whose top is `top`, the box's edges included.
std::vector<int> rulesOfRow(const RecordedPage& page, int top) {
    std::vector<int> xs;
    for (const DrawOp& op : page) {
        // A row's box gives its left and right edges, and a vertical line starting at the same
        // height gives one inner rule. Matching on the top alone keeps out the rules of the other
        // rows.
        if (op.kind == DrawOp::Kind::Rectangle && op.y1 == top) {
            xs.push_back(op.x1);
            xs.push_back(op.x2);
        } else if (op.kind == DrawOp::Kind::Line && op.x1 == op.x2 && op.y1 == top) {
            xs.push_back(op.x1);
        }
    }
    // Sorted because edges and inner rules are collected in drawing order. Equal positions are not
    // merged, so a rule drawn twice shows up as an extra entry.
    std::sort(xs.begin(), xs.end());
    return xs;
}

// Matches the whole text, not a part of it, and returns the first one drawn; where a text such as
// " Disable " repeats down a column, that is its first occurrence. Null when the page does not
// have it.
const DrawOp* findText(const RecordedPage& page, const std::string& text) {
    for (const DrawOp& op : page) {
        if (op.kind == DrawOp::Kind::Text && op.text == text) {
            return &op;
        }
    }
    return nullptr;
}

// ---- Page header -------------------------------------------------------------------------------

TEST(PageHeader, LabelsAtTwoUnitsValuesAfterTheLongerLabel) {
    // The value column follows from the longer label: "Print item" is 10 characters of 40 units,
    // so 140 + 400 + 20 = 560. "File Name" is shorter, yet its value starts at 560 too, which
    // keeps the two values aligned.
    const RecordingCanvas canvas =
        renderOnPage([](PrintCanvas& c) { printPageHeader(c, kSetting, TextId::PrintTitleYPosition); });
    ASSERT_EQ(canvas.pages().size(), 1U);
    EXPECT_THAT(lines(canvas.pages()[0]),
                ElementsAre("text 140 200 \"Positioning Module\"", "text 140 300 \"File Name\"",
                            "text 560 300 \"line3.pls\"", "text 140 400 \"Print item\"",
                            "text 560 400 \"Y axis Position data\""));
}

TEST(PageHeader, AWideFontMovesTheValuesClearOfTheLabels) {
    const RecordingCanvas canvas = renderOnPage(
        [](PrintCanvas& c) { printPageHeader(c, kSetting, TextId::PrintTitleXParameter); }, fonts()[1].font);
    const RecordedPage& page = canvas.pages()[0];
    // "Print item" is 10 characters of 62 units from 140: the values start 20 units after it.
    EXPECT_EQ(findText(page, kFile)->x1, 140 + 10 * 62 + 20);
    EXPECT_EQ(findText(page, "X axis Parameter")->x1, 140 + 10 * 62 + 20);
    // The geometry check measures the recorded texts again, so it needs the font the page was
    // drawn with; another font would report overlaps that are not there, or miss real ones.
    EXPECT_THAT(test::pageGeometryFaults(page, *fonts()[1].font, kA4PrintableArea), IsEmpty());
}

TEST(PageHeader, ALongFileNameIsPrintedWholeInASmallerFont) {
    // 200 characters of 40 units are 8000 units at the full font, before the label and its gap are
    // added.
    const std::string longName(200, 'W');
    const PageSetting setting{longName};
    const RecordingCanvas canvas = renderOnPage([&](PrintCanvas& c) {
        // Starts from a scale that is already reduced, to show that the header shrinks further
        // from it for its own lines and then puts it back. Without the restore, the table drawn
        // after the header would inherit the header's small font.
        c.setFontScale(900);
        printPageHeader(c, setting, TextId::PrintTitleSpeed);
        EXPECT_EQ(c.fontScale(), 900) << "the page's own scale is left as it was";
    });
    const RecordedPage& page = canvas.pages()[0];
    const DrawOp* name = findText(page, longName);
    ASSERT_NE(name, nullptr);
    EXPECT_LT(name->fontScale, 900);
    // The right end is the start of the text plus its width at the scale it was recorded with; the
    // unscaled width would run past the paper.
    EXPECT_LE(name->x1 + scaledLength(200 * 40, name->fontScale), kA4PrintableArea.width);
    for (const DrawOp* op : opsOf(page, DrawOp::Kind::Text)) {
        EXPECT_EQ(op->fontScale, name->fontScale) << "the three lines share one font";
    }
    EXPECT_THAT(test::pageGeometryFaults(page, FixedPitchPrintFont(), kA4PrintableArea), IsEmpty());
}

TEST(PageHeader, AHangulFileNameIsMeasuredWithItsWideCharacters) {
    const std::string name = "\xEC\xB6\x95\xEC\xB6\x95.pls";  // two Hangul syllables, then ".pls"
    const PageSetting setting{name};
    RecordingCanvas canvas;
    // Each syllable takes three bytes in UTF-8 and prints two columns wide. Measured by bytes the
    // name would be 10 * 40 = 400 units, by characters 6 * 40 = 240; the right width is 160 + 160
    // = 320.
    EXPECT_EQ(canvas.textWidth(name), 2 * 80 + 4 * 40);
    canvas.startPage();
    printPageHeader(canvas, setting, TextId::PrintTitleSpeed);
    canvas.endPage();
    EXPECT_THAT(test::textRows(canvas.pages()[0])[1], ElementsAre("File Name", name));
}

TEST(PageLayout, RowPitchKeepsTheTextClearOfItsBox) {
    // The three results fit the text height plus the larger of 20 and the leading: 80 + 20, 86 +
    // 20 and 92 + 26. A small leading such as 6 is absorbed in the 20 units and not added to them.
    EXPECT_EQ(rowPitch({80, 0}), 100);
    EXPECT_EQ(rowPitch({86, 6}), 106);
    EXPECT_EQ(rowPitch({92, 26}), 118);
}

// ---- Parameter page ----------------------------------------------------------------------------

AxisParameters sampleParameters() {
    // Starts from the defaults, so fields not set here, such as the upper and lower limits, keep
    // their default values on the page. Most of the others get a number of their own, so that two
    // swapped rows change the printed table.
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
    // Signed fields are stored as a sign bit and a magnitude, so they have to be encoded: a plain
    // -5 would be two's complement and print as another number.
    p.originCompensation = encodeSignMagnitude16(-5);
    p.originDwellTime = 11;
    p.originHighSpeed = 5001;
    p.originLowSpeed = 51;
    p.originAddress = encodeSignMagnitude24(-100);
    p.zone1Start = encodeSignMagnitude24(-1000);
    p.zone1End = encodeSignMagnitude24(2000);
    p.zone2Start = encodeSignMagnitude24(3);
    p.zone2End = encodeSignMagnitude24(4);
    // The largest magnitude the range column allows, in both signs, which also gives the longest
    // valid position text.
    p.zone3Start = encodeSignMagnitude24(-16744447);
    p.zone3End = encodeSignMagnitude24(16744447);
    return p;
}

TEST(ParameterPage, EveryRowInOrder) {
    const RecordingCanvas canvas =
        renderOnPage([&](PrintCanvas& c) { printParameterPage(c, kSetting, Axis::X, sampleParameters()); });
    ASSERT_EQ(canvas.pages().size(), 1U);
    EXPECT_THAT(firstRows(canvas.pages()[0], 3), ElementsAreArray(headerRows("X axis Parameter")));
    // The header and 26 data rows. The origin return method has two cells because its range column
    // is blank, and "Origin returning direction " ends in a space that belongs to the printed
    // text, so trimming it breaks the comparison.
    const Rows expected{
        {"Item", "Value", "Range(unit)"},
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
        {"Processing method of origin return", "Return when no origin L/S"},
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
    EXPECT_THAT(tableRows(canvas.pages()[0]), ElementsAreArray(expected));
}

TEST(ParameterPage, RowsAtTheirPitchInBoxesThatMeet) {
    const RecordingCanvas canvas =
        renderOnPage([&](PrintCanvas& c) { printParameterPage(c, kSetting, Axis::X, sampleParameters()); },
                     std::make_shared<FixedPitchPrintFont>(40, 80, 0), PageArea{8000, 9000});
    const RecordedPage& page = canvas.pages()[0];
    const std::vector<const DrawOp*> boxes = opsOf(page, DrawOp::Kind::Rectangle);
    ASSERT_EQ(boxes.size(), 27U);
    // The header row's box, then the 26 rows from 800, 100 apart, each box 10 above its text.
    EXPECT_EQ(describe(*boxes[0]), "rect 70 670 " + std::to_string(boxes[0]->x2) + " 770");
    // Row i has its text at 800 + (i - 1) * 100: the first box runs from 790 to 890, the last, at
    // i = 26, from 3290 to 3390.
    for (std::size_t i = 1; i < boxes.size(); ++i) {
        const int y = 800 + static_cast<int>(i - 1) * 100;
        EXPECT_EQ(boxes[i]->y1, y - 10);
        EXPECT_EQ(boxes[i]->y2, y + 90);
        // The first data row is left out because the header's box ends at 770 and the data starts
        // at 790, a gap of 20 units.
        if (i > 1) {
            EXPECT_EQ(boxes[i]->y1, boxes[i - 1]->y2) << "the rows' boxes meet";
        }
        EXPECT_EQ(boxes[i]->x2, boxes[0]->x2);
    }
    EXPECT_EQ(findText(page, "Item")->y1, 680);
    EXPECT_EQ(findText(page, "Acceleration time")->y1, 800);
    EXPECT_EQ(findText(page, "ZONE #3 ON end point")->y1, 800 + 25 * 100);
    for (const DrawOp* op : opsOf(page, DrawOp::Kind::Text)) {
        EXPECT_EQ(op->fontScale, kFullFontScale) << "a table that fits keeps the full font";
    }
}

TEST(ParameterPage, ColumnsAsWideAsTheirWidestTextPlusAMargin) {
    // A page wide enough for the full font: every width follows from the 40-unit characters.
    const RecordingCanvas canvas =
        renderOnPage([&](PrintCanvas& c) { printParameterPage(c, kSetting, Axis::X, defaultParameters()); },
                     nullptr, PageArea{8000, 9000});
    const RecordedPage& page = canvas.pages()[0];
    // "Processing method of origin return" (34), "Immediate return with detecting origin L/S" (42),
    // "forward rotation, backward rotation" (35): each with 35 units on either side, the first with
    // the 70 from the table's edge to the labels' column.
    const int item = 70 + 34 * 40 + 35;
    const int value = 35 + 42 * 40 + 35;
    const int range = 35 + 35 * 40 + 35;
    // With the widths above, item 1465, value 1750 and range 1470, the rules stand at 70, 1535,
    // 3285 and 4755.
    EXPECT_THAT(rulesOfRow(page, 670),
                ElementsAre(70, 70 + item, 70 + item + value, 70 + item + value + range));
    EXPECT_EQ(findText(page, "Item")->x1, 140);
    // A text starts 35 units right of its column's rule: 1535 + 35 = 1570 here, and 3285 + 35 =
    // 3320 for the range.
    EXPECT_EQ(findText(page, "Value")->x1, 70 + item + 35);
    EXPECT_EQ(findText(page, "Range(unit)")->x1, 70 + item + value + 35);
    // The default origin method prints a shorter text, but the column holds the longest it can print.
    EXPECT_EQ(findText(page, "Immediate return with detecting origin L/S"), nullptr);
}

TEST(ParameterPage, YAxisTitle) {
    const RecordingCanvas canvas =
        renderOnPage([&](PrintCanvas& c) { printParameterPage(c, kSetting, Axis::Y, defaultParameters()); });
    EXPECT_THAT(firstRows(canvas.pages()[0], 3), ElementsAreArray(headerRows("Y axis Parameter")));
}

// The value text of one row for a chosen field content.
struct ValueCase {
    const char* name;
    // A plain function pointer, which the lambdas in the table convert to because they capture
    // nothing.
    void (*set)(AxisParameters&);
    // Counts data rows from 0, without the table header, so the test adds 1 to index the rows it
    // reads back.
    int row;
    const char* value;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name in
// messages in place of the raw bytes of the struct.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

class ParameterValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ParameterValue, PrintsAsStored) {
    AxisParameters p = defaultParameters();
    // Changes a field on top of the defaults, so the row under test differs from the default page
    // by that field alone.
    GetParam().set(p);
    const RecordingCanvas canvas =
        renderOnPage([&](PrintCanvas& c) { printParameterPage(c, kSetting, Axis::Y, p); });
    const Rows rows = tableRows(canvas.pages()[0]);
    // Fatal, because the row index below is valid just when the whole table is there; a lost or
    // added row would also shift the numbers in the cases.
    ASSERT_EQ(rows.size(), 27U);
    const std::vector<std::string>& row = rows[static_cast<std::size_t>(GetParam().row + 1)];
    ASSERT_GE(row.size(), 2U);
    EXPECT_EQ(row[1], GetParam().value);
    EXPECT_THAT(test::documentGeometryFaults(canvas), IsEmpty());
}

// Fields are printed as decoded, without being forced into their range. In 0x83E7 the top bit is
// the sign and 0x3E7 = 999 the magnitude. For 24-bit values the sign is bit 24: 0x01000000 is a
// negative zero and prints "0", while 0x02000005 has that bit clear, so the whole number counts,
// 33554432 + 5. Choices use just their own bits: origin method 6 is binary 110, whose low two bits
// give 2. An M code mode without a text, such as 7, falls back to its number.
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

// ---- Position pages ----------------------------------------------------------------------------

PositionTable sampleSteps() {
    PositionTable steps{};
    for (int n = 0; n < kStepCount; ++n) {
        PositionStep& s = steps[static_cast<std::size_t>(n)];
        s.mode = static_cast<std::uint8_t>(n % 8);
        // Odd steps are negative, so step 59 prints -5900 and step 60 prints 6000, and both signs
        // occur on a page.
        s.address = encodeSignMagnitude24(n % 2 == 0 ? n * 100 : -n * 100);
        // Wraps at 256 to stay within a byte: step 256 has M code 0 again. The speed number below
        // wraps at 128 in the same way, the size of the speed table.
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

// Both ends of the range are included, so (0, 60) asks for 61 steps. The sample table is built
// anew for each call that does not pass its own.
RecordingCanvas positionPages(int from, int to, const PositionTable& steps = sampleSteps(),
                              std::shared_ptr<const PrintFont> font = nullptr,
                              PageArea area = kA4PrintableArea) {
    return renderOnPage([&](PrintCanvas& c) { printPositionPages(c, kSetting, Axis::X, steps, from, to); },
                        std::move(font), area);
}

const std::vector<std::string> kPositionHeader{"Step No.",      "Coordinates", "Override", "Op. Method",
                                               "Invalid/Valid", "Op. Mode",    "Address",  "M Code",
                                               "Speed No.",     "Dwell"};

TEST(PositionPages, FirstPageRowByRow) {
    // 61 steps are one more than a page holds, so this gives a full first page and a second with a
    // single row.
    const RecordingCanvas canvas = positionPages(0, 60);
    ASSERT_EQ(canvas.pages().size(), 2U);
    const RecordedPage& page = canvas.pages()[0];
    EXPECT_THAT(firstRows(page, 3), ElementsAreArray(headerRows("X axis Position data")));
    const Rows rows = tableRows(page);
    ASSERT_EQ(rows.size(), 61U);
    EXPECT_EQ(rows[0], kPositionHeader);
    // " Disable " and " Enable  " are both padded to nine characters; the spaces are part of the
    // printed text and of the column's width.
    EXPECT_THAT(rows[1], ElementsAre("0", "Absolute", " Disable ", "Continue", "Invalid", "single", "0", "0",
                                     "0", "0"));
    EXPECT_THAT(rows[2], ElementsAre("1", "Incremental", " Enable  ", "End", "Valid", "repeat", "-100", "1",
                                     "1", "3"));
    EXPECT_THAT(rows[3],
                ElementsAre("2", "Absolute", " Disable ", "Continue", "Valid", "auto", "200", "2", "2", "6"));
    // Index 7 is step 6, since index 0 holds the column headers. Its flags were left at zero,
    // which reads as Absolute, Disable, Continue and Invalid.
    EXPECT_THAT(rows[7], ElementsAre("6", "Absolute", " Disable ", "Continue", "Invalid", "Single operation",
                                     "600", "6", "6", "18"));
    EXPECT_THAT(rows[60], ElementsAre("59", "Absolute", " Disable ", "Continue", "Invalid", "cont", "-5900",
                                      "59", "59", "177"));
    // Ten columns: nine rules between them in every row's box.
    EXPECT_EQ(opsOf(page, DrawOp::Kind::Line).size(), 61U * 9U);
    // One box for each of the 60 steps and one for the column headers; the page header above the
    // table draws none.
    EXPECT_EQ(opsOf(page, DrawOp::Kind::Rectangle).size(), 61U);
}

TEST(PositionPages, ContinuationPageRepeatsBothHeaders) {
    const RecordingCanvas canvas = positionPages(0, 60);
    ASSERT_EQ(canvas.pages().size(), 2U);
    const RecordedPage& page = canvas.pages()[1];
    EXPECT_THAT(firstRows(page, 3), ElementsAreArray(headerRows("X axis Position data")));
    const Rows rows = tableRows(page);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0], kPositionHeader);
    EXPECT_THAT(rows[1], ElementsAre("60", "Absolute", " Disable ", "Continue", "Invalid", "const", "6000",
                                     "60", "60", "180"));
    // The rows start again at the top of the table, at 800, and do not go on from where the first
    // page ended. The text occurs three times in this row, all at the same height.
    EXPECT_EQ(findText(page, "60")->y1, 800);
    // The same columns as on the first page.
    EXPECT_EQ(rulesOfRow(page, 670), rulesOfRow(canvas.pages()[0], 670));
}

TEST(PositionPages, ModeSevenAndFlagsOfAStep) {
    PositionTable steps{};
    steps[7].mode = 7;
    // Sets the override flag alone, so an error that tied another column to the same bit would
    // change one of the other three texts.
    steps[7].flags = kStepOverride;
    const RecordingCanvas canvas = positionPages(7, 7, steps);
    ASSERT_EQ(canvas.pages().size(), 1U);
    EXPECT_THAT(tableRows(canvas.pages()[0])[1],
                ElementsAre("7", "Absolute", " Enable  ", "Continue", "Invalid", "Linear interpolated opr",
                            "0", "0", "0", "0"));
}

TEST(PositionPages, ColumnsHoldTheWidestValueTheyCanPrint) {
    // All steps zero: the columns are still as wide as "Linear interpolated opr", "-16744447", "255"
    // and "65535" (or their headers where those are wider), with 35 units on either side.
    const RecordingCanvas canvas = positionPages(0, 15, PositionTable{}, nullptr, PageArea{8000, 9000});
    const RecordedPage& page = canvas.pages()[0];
    std::vector<int> widths;
    const std::vector<int> rules = rulesOfRow(page, 670);
    // Eleven rules give ten widths, each the distance to the rule on its left.
    for (std::size_t i = 1; i < rules.size(); ++i) {
        widths.push_back(rules[i] - rules[i - 1]);
    }
    const auto w = [](int characters) { return characters * 40 + 70; };
    // The first column is 35 wider because its text starts at 140, 70 units from the table's edge:
    // 35 + 8 * 40 + 70 = 425. "Linear interpolated opr" has 23 characters and makes the mode
    // column 23 * 40 + 70 = 990, though no step here prints it.
    EXPECT_THAT(widths, ElementsAre(35 + w(8), w(11), w(9), w(10), w(13), w(23), w(9), w(6), w(9), w(5)));
    EXPECT_EQ(findText(page, "Coordinates")->x1, rules[1] + 35);
    EXPECT_EQ(findText(page, "Override")->x1, rules[2] + 35);
    EXPECT_EQ(findText(page, " Disable ")->x1, rules[2] + 35) << "the values under their header";
}

TEST(PositionPages, AValueLongerThanAnyValidOneStillFits) {
    PositionTable steps{};
    steps[3].address = 0x7EFFFFFF;  // no valid position; the page prints what is stored
    const RecordingCanvas canvas = positionPages(0, 5, steps);
    // Bit 24 of 0x7EFFFFFF is clear, so it prints as a plain number of 10 digits, one character
    // more than "-16744447", the widest valid address. The column has to grow for it or the text
    // would cross the rule. Row 4 is step 3, cell 6 its address.
    EXPECT_THAT(tableRows(canvas.pages()[0])[4][6], "2130706431");
    EXPECT_THAT(test::documentGeometryFaults(canvas), IsEmpty());
}

// The step numbers of each page, read from the first column of its rows.
std::vector<std::vector<int>> stepsPerPage(const RecordingCanvas& canvas) {
    std::vector<std::vector<int>> out;
    for (const RecordedPage& page : canvas.pages()) {
        std::vector<int> steps;
        const Rows rows = tableRows(page);
        // Starts at 1 to pass over the column headers, which std::stoi could not convert: it
        // throws on "Step No.".
        for (std::size_t i = 1; i < rows.size(); ++i) {
            steps.push_back(std::stoi(rows[i][0]));
        }
        out.push_back(steps);
    }
    return out;
}

// Both ends are included: run(0, 59) is the sixty steps of a full page.
std::vector<int> run(int first, int last) {
    std::vector<int> out;
    for (int n = first; n <= last; ++n) {
        out.push_back(n);
    }
    return out;
}

// A requested range and the step numbers expected on each page it prints, one inner list for a
// page.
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
        EXPECT_THAT(firstRows(page, 3), ElementsAreArray(headerRows("X axis Position data")));
        EXPECT_EQ(tableRows(page).front(), kPositionHeader);
    }
    // The layout opens pages of its own, so a missing or extra start would leave one open after
    // the final endPage.
    EXPECT_FALSE(canvas.pageOpen());
}

// Pages break after sixty printed rows, not at multiples of sixty: 10 to 75 is 66 steps, so the
// first page ends at 69 and six remain. A reversed range prints the same pages in ascending order,
// and an end beyond the table is cut to step 299, which leaves 50 steps from 250 on.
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
    // The ends are inclusive, so equal ends make a range of one step and not an empty one.
    EXPECT_EQ(printedSteps(5, 5).count(), 1);
    EXPECT_EQ(printedSteps(0, 1000), (StepRange{0, 299}));
    // Put in order this is 300 to 400, wholly past the last step, 299. It has to come out empty
    // and must not be pulled back to step 299.
    EXPECT_EQ(printedSteps(400, 300).count(), 0);
}

// A canvas that refuses the next page, as a stopped job does.
TEST(PositionPages, StopWhenTheNextPageIsRefused) {
    RecordingCanvas canvas;
    int gateCalls = 0;
    // The gate is asked at the start and at the end of a page, so the third call, the start of
    // page two, is the first to be refused.
    canvas.setPageGate([&] { return ++gateCalls <= 2; });  // the first page's start and end pass
    ASSERT_TRUE(canvas.startPage());
    // Asks for five pages. After the refusal the layout has to return without drawing, or its
    // texts would land outside any page; the endPage that follows must not count as misplaced
    // either.
    printPositionPages(canvas, kSetting, Axis::X, sampleSteps(), 0, 299);
    canvas.endPage();
    EXPECT_EQ(canvas.pages().size(), 1U);
    EXPECT_EQ(canvas.misplacedCalls(), 0);
}

// ---- Speed page --------------------------------------------------------------------------------

TEST(SpeedPage, EveryRowInOrder) {
    SpeedTable speeds{};
    for (int n = 0; n < kSpeedCount; ++n) {
        speeds[static_cast<std::size_t>(n)] = static_cast<std::uint16_t>(1000 + n);
    }
    // The highest speed, and the one value here with five digits, in the last cell of the table.
    speeds[127] = 20000;
    const RecordingCanvas canvas = renderOnPage([&](PrintCanvas& c) { printSpeedPage(c, kSetting, speeds); });
    ASSERT_EQ(canvas.pages().size(), 1U);
    const RecordedPage& page = canvas.pages()[0];
    EXPECT_THAT(firstRows(page, 3), ElementsAreArray(headerRows("Speed data")));

    Rows expected{{"Step No.", "Data", "Step No.", "Data", "Step No.", "Data", "Step No.", "Data"}};
    // Numbers run down the page and then to the next group, 32 to a group, so row i shows speeds
    // i, i + 32, i + 64 and i + 96.
    for (int i = 0; i < 32; ++i) {
        const auto n = [&](int k) { return std::to_string(k); };
        const auto v = [&](int k) { return std::to_string(speeds[static_cast<std::size_t>(k)]); };
        expected.push_back({n(i), v(i), n(i + 32), v(i + 32), n(i + 64), v(i + 64), n(i + 96), v(i + 96)});
    }
    EXPECT_THAT(tableRows(page), ElementsAreArray(expected));
    // Checks the expected table itself against literals, so a slip in the loop's index arithmetic
    // does not go unnoticed.
    EXPECT_THAT(expected.back(), ElementsAre("31", "1031", "63", "1063", "95", "1095", "127", "20000"));
}

TEST(SpeedPage, FourEqualGroupsWithDoubleRulesBetween) {
    const RecordingCanvas canvas = renderOnPage(
        [&](PrintCanvas& c) { printSpeedPage(c, kSetting, SpeedTable{}); }, nullptr, PageArea{8000, 9000});
    const std::vector<int> rules = rulesOfRow(canvas.pages()[0], 670);
    // Ten inner rules: one between number and data in each of the four groups, and two at each of
    // the three borders between groups.
    ASSERT_EQ(rules.size(), 12U);  // the box's two edges and ten rules
    // "Step No." (8) and "65535" under "Data" (5): 35 units each side, the first from the labels'
    // column; a double rule 10 units wide between the groups.
    const int step = 8 * 40 + 70;
    const int data = 5 * 40 + 70;
    // With step 390 and data 270 the rules stand at 70, 495, 765, 775, 1165, 1435, 1445, 1835,
    // 2105, 2115, 2505 and 2775. The constant grows by 10 at each double rule, and the 35 is the
    // extra space before the first column.
    EXPECT_THAT(rules, ElementsAre(70, 70 + 35 + step, 70 + 35 + step + data, 80 + 35 + step + data,
                                   80 + 35 + 2 * step + data, 80 + 35 + 2 * step + 2 * data,
                                   90 + 35 + 2 * step + 2 * data, 90 + 35 + 3 * step + 2 * data,
                                   90 + 35 + 3 * step + 3 * data, 100 + 35 + 3 * step + 3 * data,
                                   100 + 35 + 4 * step + 3 * data, 100 + 35 + 4 * step + 4 * data));
}

// ---- Fitting the paper -------------------------------------------------------------------------

// Each item's pages with values at the ends of their ranges, and the longest texts there are.
AxisDataSet widestDataSet() {
    AxisDataSet data = makeDefaultDataSet();
    for (const Axis axis : {Axis::X, Axis::Y}) {
        AxisParameters& p = data.params(axis);
        p.originMethod = 1;  // "Immediate return with detecting origin L/S"
        // Bit 0 selects the A type and bit 1 backward rotation, the longer of the two direction
        // texts.
        p.outputFlags = 0x03;
        p.lowerLimit = encodeSignMagnitude24(-16744447);
        p.zone1Start = encodeSignMagnitude24(-16744447);
        p.originCompensation = encodeSignMagnitude16(-999);
        for (int n = 0; n < kStepCount; ++n) {
            PositionStep& s = data.steps(axis)[static_cast<std::size_t>(n)];
            s.mode = 7;
            // Alternating between no flags and all four puts both texts of each flag column on
            // every page, for instance "Absolute" beside "Incremental".
            s.flags = n % 2 == 0 ? 0 : (kStepOverride | kStepIncremental | kStepEnd | kStepValid);
            s.address = encodeSignMagnitude24(n % 3 == 0 ? -16744447 : 16744447);
            s.mCode = 255;
            s.speedNumber = 127;
            s.dwell = 999;
        }
    }
    // Taken by reference, so the loop writes into the table and not into copies.
    for (std::uint16_t& speed : data.speeds) {
        speed = 20000;
    }
    return data;
}

// One combination of font, paper and print item, which becomes a test of its own.
struct FitCase {
    FontCase font;
    PaperCase paper;
    PrintItem item;
};

// Used in the test names, so the texts must differ from each other and hold letters and digits
// alone. The switch has no default, so a compiler that checks enumerators can point out a new item
// not handled here.
std::string nameOf(PrintItem item) {
    switch (item) {
        case PrintItem::XParameters:
            return "XParameters";
        case PrintItem::YParameters:
            return "YParameters";
        case PrintItem::XPositions:
            return "XPositions";
        case PrintItem::YPositions:
            return "YPositions";
        case PrintItem::Speeds:
            break;
    }
    return "Speeds";
}

// 3 fonts, 3 papers and 5 items make 45 cases.
std::vector<FitCase> fitCases() {
    std::vector<FitCase> cases;
    for (const FontCase& font : fonts()) {
        for (const PaperCase& paper : papers()) {
            for (const PrintItem item : {PrintItem::XParameters, PrintItem::YParameters,
                                         PrintItem::XPositions, PrintItem::YPositions, PrintItem::Speeds}) {
                cases.push_back({font, paper, item});
            }
        }
    }
    return cases;
}

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.font.name << " on " << c.paper.name << ", " << nameOf(c.item);
}

class EveryPageFits : public ::testing::TestWithParam<FitCase> {};

TEST_P(EveryPageFits, NoTextOffThePaperOverARuleOrOverAnotherText) {
    const FitCase& c = GetParam();
    const PrintSelection selection{0, 0, 299, 0, 299, 0, 0};
    const RecordingCanvas canvas = renderOnPage(
        [&](PrintCanvas& canvasOf) { printItem(canvasOf, kSetting, c.item, selection, widestDataSet()); },
        c.font.font, c.paper.area);
    const bool positions = c.item == PrintItem::XPositions || c.item == PrintItem::YPositions;
    // The 300 steps need five pages of sixty on any paper: a smaller sheet shrinks the font and
    // leaves the number of rows unchanged. The other items have to fit on one page.
    ASSERT_EQ(canvas.pages().size(), positions ? 5U : 1U);
    EXPECT_THAT(test::documentGeometryFaults(canvas), IsEmpty());

    // The table's font is the largest that fits: the full one, or one at which the table reaches
    // the paper's right edge or its last row the bottom edge, within 1 %.
    const RecordedPage& page = canvas.pages()[0];
    const std::vector<const DrawOp*> boxes = opsOf(page, DrawOp::Kind::Rectangle);
    ASSERT_FALSE(boxes.empty());
    const DrawOp* lastRow = boxes.back();
    // Read from the last text drawn, which is in the table. The page header may have a smaller
    // font of its own, so its texts would not tell the table's scale.
    const int scale = opsOf(page, DrawOp::Kind::Text).back()->fontScale;
    if (scale < kFullFontScale) {
        // The number of data rows on a full page of each kind, excluding the column headers.
        const int rows = positions ? 60 : (c.item == PrintItem::Speeds ? 32 : 26);
        // The first data row's box begins at 790 and the boxes meet, so the bottom edge is 790
        // plus the rows times the height of one box. With 26 rows of 100 units that is 3390.
        const int bottom = 790 + rows * (lastRow->y2 - lastRow->y1);
        // Multiplying both sides keeps the 1 % tolerance in whole numbers. The scale moves in
        // steps, so the table need not touch the edge exactly.
        const bool wide = boxes[0]->x2 * 100 >= c.paper.area.width * 99;
        const bool tall = bottom * 100 >= c.paper.area.height * 99;
        EXPECT_TRUE(wide || tall) << "scale " << scale << ", right edge " << boxes[0]->x2 << ", bottom "
                                  << bottom;
    }
}

INSTANTIATE_TEST_SUITE_P(FontsAndPapers, EveryPageFits, ::testing::ValuesIn(fitCases()),
                         [](const auto& testInfo) {
                             // Joins the three names, as in NominalA4XParameters. GoogleTest needs
                             // a distinct name for each case and accepts just letters, digits and
                             // underscores.
                             return std::string(testInfo.param.font.name) + testInfo.param.paper.name +
                                    nameOf(testInfo.param.item);
                         });

TEST(Fitting, TheNominalFontOnA4IsScaledOnlyAsFarAsNeeded) {
    const RecordingCanvas canvas = positionPages(0, 299, sampleSteps());
    const int scale = canvas.pages()[0].back().fontScale;
    EXPECT_LT(scale, kFullFontScale);
    // The lower bound catches a fit that shrinks the table further than the paper asks for, which
    // the check for overlapping texts would let pass.
    EXPECT_GT(scale, 900);
}

TEST(Fitting, AWideFontGetsASmallerScaleThanTheNominalOne) {
    // Draws the same default page with the given font on A4 and returns the scale of the last
    // operation, so the font is the one thing that differs between the two results.
    const auto scaleOf = [](std::shared_ptr<const PrintFont> font) {
        const RecordingCanvas canvas = renderOnPage(
            [](PrintCanvas& c) { printParameterPage(c, kSetting, Axis::X, defaultParameters()); },
            std::move(font));
        return canvas.pages()[0].back().fontScale;
    };
    // The expected ratio below is worked out from this scale in whole numbers, from left to right:
    // with 930 it would be 930 * 40 / 62 = 600. Written as nominal * (40 / 62) it would be 0.
    const int nominal = scaleOf(fonts()[0].font);
    const int wide = scaleOf(fonts()[1].font);
    EXPECT_LT(wide, nominal);
    // Nearly in the ratio of the two characters' widths: the margins do not shrink.
    EXPECT_NEAR(wide, nominal * 40 / 62, 60);
}

}  // namespace
}  // namespace axiora
