/*
 * Lays out and draws the header, parameter, position and speed pages on a PrintCanvas. Each page
 * function first collects the texts that each column may have to hold, then searches for the
 * largest font scale at which the resulting table fits, and only then draws the page header and
 * the rows. The canvas's font scale is shared state: measuring depends on it, the searches change
 * it, and the drawing relies on it being the table's scale. The column builders and the row
 * builders must therefore list their columns in the same order, because they are matched by index.
 */
#include "printing/page_layouts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/module_images.h"
#include "data/sign_magnitude.h"

namespace axiora {
namespace {

// Vertical layout shared by every page.
constexpr int kHeaderModuleY = 200;
constexpr int kHeaderFileY = 300;
constexpr int kHeaderItemY = 400;
constexpr int kHeaderLineSpacing = 100;
constexpr int kTableHeaderY = 680;
constexpr int kFirstRowY = 800;
// A row's box starts this far above its text and reaches down to the next row's box; the pitch
// keeps at least as much below the text.
constexpr int kBoxAbove = 10;
constexpr int kSmallestRowGap = 2 * kBoxAbove;

// Horizontal layout: the tables' left edge, the page header's columns, the space between a text and
// the rules beside it, and the gap of a double rule.
constexpr int kTableLeft = kColumnUnit;
constexpr int kLabelX = 2 * kColumnUnit;
constexpr int kHeaderValueX = 8 * kColumnUnit;
constexpr int kCellPadding = kColumnUnit / 2;
constexpr int kDoubleRuleGap = 10;
constexpr int kHeaderValueGap = 20;  // the least space after the longer header label

constexpr int kLastStep = kStepCount - 1;
// The 4 has to equal kSpeedGroups, and kSpeedCount has to be a multiple of it, or the last speeds
// would not be printed.
constexpr int kSpeedRows = kSpeedCount / 4;

// The widest values a number column can print, besides the values of the page itself.
constexpr const char* kWidestPosition = "-16744447";
constexpr const char* kWidestUnsigned16 = "65535";
constexpr const char* kWidestByte = "255";

std::string number(long long value) {
    return std::to_string(value);
}
std::string textOf(TextId id) {
    return std::string(text(id));
}

// ---- Fitting a scale ---------------------------------------------------------------------------

// The largest scale from kSmallestFontScale to `limit` at which `fits` holds (the smallest when none
// does). Everything on a page grows with the font, so `fits` holds up to some scale and not above.
int largestFittingScale(int limit, const std::function<bool(int)>& fits) {
    // A limit below the smallest scale wins, so the result never exceeds what the caller asked
    // for.
    int low = std::min(kSmallestFontScale, limit);
    if (fits(limit)) {
        return limit;
    }
    if (!fits(low)) {
        return low;
    }
    int high = limit;  // does not fit
    // Here `low` fits and `high` does not, and each step keeps that true while halving the gap.
    // With a limit of 100 and 80 as the largest scale that fits, the pair goes 50/100, 75/100,
    // 75/87, 75/81, 78/81, 79/81, 80/81, and 80 is returned. The callers' `fits` sets the canvas's
    // scale, so the canvas is left at the last scale tried, which need not be the result.
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

// ---- Tables ------------------------------------------------------------------------------------

// One column of a table: every text it may print (its header, the values of the page, and the widest
// it can hold, so that the columns do not change with the data), and whether a double rule stands
// before it.
struct Column {
    std::vector<std::string> texts;
    // Has no effect on the first column, since tableAt places rules only from the second column
    // on.
    bool doubleRule = false;
};

// Where a table's parts go at one font scale.
struct TableGeometry {
    int scale = kFullFontScale;
    std::vector<int> textX;  // where each column's texts start
    // A double rule adds two entries, so this can be longer than the number of gaps between
    // columns. The outer edges are not in it: drawRow draws them as the row's box.
    std::vector<int> rules;  // the vertical rules between the columns
    int right = 0;           // the table's right edge
    // The distance from one row to the next, measured at this scale. The page functions measure it
    // again as they step down, and that gives the same value only while the canvas stays at this
    // scale.
    int pitch = 0;
};

// Measures at the canvas's current font scale, so the scale must be set before the call. An empty
// list gives 0.
int widestText(const PrintCanvas& canvas, const std::vector<std::string>& texts) {
    int widest = 0;
    for (const std::string& t : texts) {
        widest = std::max(widest, canvas.textWidth(t));
    }
    return widest;
}

// Places the columns from left to right, with `x` as the left boundary of the next one, and leaves
// the canvas at `scale`. For example, a first column whose widest text is 200 units has its text
// at 140 and ends at 70 + 70 + 200 + 35 = 375. A double rule before the second column then stands
// at 375 and 385, and that column's text starts at 420.
TableGeometry tableAt(PrintCanvas& canvas, const std::vector<Column>& columns, int scale) {
    canvas.setFontScale(scale);
    TableGeometry table;
    table.scale = scale;
    int x = kTableLeft;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) {
            table.rules.push_back(x);
            if (columns[i].doubleRule) {
                x += kDoubleRuleGap;
                table.rules.push_back(x);
            }
        }
        // The first column lines up with the page header's labels.
        const int before = i == 0 ? kLabelX - kTableLeft : kCellPadding;
        table.textX.push_back(x + before);
        x += before + widestText(canvas, columns[i].texts) + kCellPadding;
    }
    table.right = x;
    table.pitch = rowPitch(canvas.fontMetrics());
    return table;
}

// Whether the table, with `rows` rows under its header row, lies within the printable area, and its
// header row above the first data row.
bool tableFits(const TableGeometry& table, PageArea area, int rows) {
    // The header row has 120 units before the first data row, so a larger pitch would push its box
    // into that row. The last box ends at 790 plus all the row pitches: 60 rows at a pitch of 100
    // need a printable height of at least 6790.
    return table.right <= area.width && table.pitch <= kFirstRowY - kTableHeaderY &&
           kFirstRowY - kBoxAbove + rows * table.pitch <= area.height;
}

// The table at the largest scale, up to the full font, at which it fits the page.
TableGeometry fitTable(PrintCanvas& canvas, const std::vector<Column>& columns, int rows) {
    const PageArea area = canvas.printableArea();
    const int scale = largestFittingScale(kFullFontScale, [&](int candidate) {
        return tableFits(tableAt(canvas, columns, candidate), area, rows);
    });
    // Computed again because the last scale the search tried may not be the one it chose. This
    // call also leaves the canvas at the chosen scale, which the drawing that follows relies on.
    return tableAt(canvas, columns, scale);
}

// One row: its box and rules, then its texts, one per column (an empty text draws nothing).
void drawRow(PrintCanvas& canvas, const TableGeometry& table, int y, const std::vector<std::string>& texts) {
    const int top = y - kBoxAbove;
    // This is also the top of the next row's box when the caller moves down by one pitch, so
    // neighbouring boxes share an edge.
    const int bottom = top + table.pitch;
    canvas.drawRectangle(kTableLeft, top, table.right, bottom);
    for (const int x : table.rules) {
        canvas.drawLine(x, top, x, bottom);
    }
    // Stops at the shorter of the two lists, so a row may have fewer texts than the table has
    // columns.
    for (std::size_t i = 0; i < texts.size() && i < table.textX.size(); ++i) {
        if (!texts[i].empty()) {
            canvas.drawText(table.textX[i], y, texts[i]);
        }
    }
}

// ---- Page header -------------------------------------------------------------------------------

int headerValueX(const PrintCanvas& canvas) {
    // Only the labels with a value beside them count; the module line has none. With a longer
    // label of 450 units the values start at 140 + 450 + 20 = 610, while one of 300 would give
    // 460, and the fixed 560 is used instead. The result depends on the current font scale, so it
    // must be worked out again after each change of scale.
    const int labels = std::max(canvas.textWidth(text(TextId::PageHeaderFileName)),
                                canvas.textWidth(text(TextId::PageHeaderItem)));
    return std::max(kHeaderValueX, kLabelX + labels + kHeaderValueGap);
}

bool headerFits(PrintCanvas& canvas, int scale, std::string_view fileName, std::string_view title) {
    canvas.setFontScale(scale);
    const int valueX = headerValueX(canvas);
    // The module line stands alone from the label column, while the file name and the title start
    // at the value column. The widest of the three decides. The height test keeps each line from
    // running into the next one, 100 units below.
    const int right = std::max({kLabelX + canvas.textWidth(text(TextId::PageHeaderModule)),
                                valueX + canvas.textWidth(fileName), valueX + canvas.textWidth(title)});
    return right <= canvas.printableArea().width && canvas.fontMetrics().height <= kHeaderLineSpacing;
}

// ---- Parameter page ----------------------------------------------------------------------------

struct ParameterRow {
    TextId item;
    std::string value;
    // Empty for the origin method, whose range cell is left blank.
    std::optional<TextId> range;
};

std::string directionText(bool backward) {
    return textOf(backward ? TextId::ValueBackward : TextId::ValueForward);
}

std::string mCodeModeText(std::uint8_t mode) {
    switch (mode) {
        case 0:
            return textOf(TextId::ValueMCodeWith);
        case 1:
            return textOf(TextId::ValueMCodeAfter);
        case 2:
            return textOf(TextId::ValueMCodeNo);
        default:
            // Neither the editor nor the defaults store another mode: show the number as stored.
            return number(mode);
    }
}

constexpr std::array kOriginMethodTexts{TextId::ValueOrigin0, TextId::ValueOrigin1, TextId::ValueOrigin2,
                                        TextId::ValueOrigin3};

std::string originMethodText(std::uint8_t method) {
    // The mask keeps the index within the four names: a stored 6 is shown as method 2.
    return textOf(kOriginMethodTexts[method & 0x03]);
}

// The order here is the printed order from top to bottom. The count 26 is part of the type and is
// repeated in parameterColumns and printParameterPage. Removing an entry without lowering it still
// compiles and leaves a value-initialised row at the end, whereas an extra entry does not compile.
std::array<ParameterRow, 26> parameterRows(const AxisParameters& p) {
    // These fields hold encoded positions, so they are decoded before printing instead of going
    // straight to number().
    const auto sm24 = [](std::uint32_t field) { return number(decodeSignMagnitude24(field)); };
    return {{
        {TextId::ParamAccelerationTime, number(p.accelerationTime), TextId::RangeTime},
        {TextId::ParamDecelerationTime, number(p.decelerationTime), TextId::RangeTime},
        {TextId::ParamBacklash, number(p.backlashCompensation), TextId::RangeBacklash},
        {TextId::ParamBiasSpeed, number(p.biasSpeed), TextId::RangeBiasSpeed},
        {TextId::ParamUpperLimit, sm24(p.upperLimit), TextId::RangeUpperLimit},
        {TextId::ParamLowerLimit, sm24(p.lowerLimit), TextId::RangeLowerLimit},
        {TextId::ParamSpeedLimit, number(p.speedLimit), TextId::RangeSpeed20000},
        {TextId::ParamPassTime, number(p.positionPassingTime), TextId::RangeDwell},
        {TextId::ParamOutputType,
         textOf((p.outputFlags & 0x01) != 0 ? TextId::ValueAType : TextId::ValueBType),
         TextId::RangeOutputType},
        {TextId::ParamRotateDirection, directionText((p.outputFlags & 0x02) != 0), TextId::RangeDirection},
        {TextId::ParamMCodeMode, mCodeModeText(p.mCodeMode), TextId::RangeMCodeMode},
        {TextId::ParamHighSpeedJog, number(p.highSpeedJog), TextId::RangeSpeed20000},
        {TextId::ParamLowSpeedJog, number(p.lowSpeedJog), TextId::RangeSpeed10000},
        {TextId::ParamOriginMethod, originMethodText(p.originMethod), std::nullopt},
        {TextId::ParamOriginDirection, directionText((p.originDirection & 0x01) != 0),
         TextId::RangeDirection},
        {TextId::ParamOriginCompensation, number(decodeSignMagnitude16(p.originCompensation)),
         TextId::RangeCompensation},
        {TextId::ParamOriginHighSpeed, number(p.originHighSpeed), TextId::RangeSpeed20000},
        {TextId::ParamOriginLowSpeed, number(p.originLowSpeed), TextId::RangeSpeed10000},
        {TextId::ParamOriginAddress, sm24(p.originAddress), TextId::RangeAddress},
        {TextId::ParamOriginDwell, number(p.originDwellTime), TextId::RangeDwell},
        {TextId::ParamZone1Start, sm24(p.zone1Start), TextId::RangeAddress},
        {TextId::ParamZone1End, sm24(p.zone1End), TextId::RangeAddress},
        {TextId::ParamZone2Start, sm24(p.zone2Start), TextId::RangeAddress},
        {TextId::ParamZone2End, sm24(p.zone2End), TextId::RangeAddress},
        {TextId::ParamZone3Start, sm24(p.zone3Start), TextId::RangeAddress},
        {TextId::ParamZone3End, sm24(p.zone3End), TextId::RangeAddress},
    }};
}

std::vector<Column> parameterColumns(const std::array<ParameterRow, 26>& rows) {
    // The value column starts with every fixed wording and the widest numbers, so its width stays
    // the same whichever of them this axis happens to use.
    std::vector<Column> columns{
        {{textOf(TextId::ParamHeaderItem)}},
        {{textOf(TextId::ParamHeaderValue), kWidestPosition, kWidestUnsigned16, textOf(TextId::ValueAType),
          textOf(TextId::ValueBType), directionText(false), directionText(true), mCodeModeText(0),
          mCodeModeText(1), mCodeModeText(2)}},
        {{textOf(TextId::ParamHeaderRange)}},
    };
    for (const TextId method : kOriginMethodTexts) {
        columns[1].texts.push_back(textOf(method));
    }
    // Measuring the page's own values too means that a value longer than the candidates above
    // widens the column, or shrinks the font, instead of crossing a rule.
    for (const ParameterRow& row : rows) {
        columns[0].texts.push_back(textOf(row.item));
        columns[1].texts.push_back(row.value);
        if (row.range) {
            columns[2].texts.push_back(textOf(*row.range));
        }
    }
    return columns;
}

// ---- Position pages ----------------------------------------------------------------------------

constexpr std::array kModeTexts{TextId::StepMode0, TextId::StepMode1, TextId::StepMode2, TextId::StepMode3,
                                TextId::StepMode4, TextId::StepMode5, TextId::StepMode6, TextId::StepMode7};

// The order of these ten texts defines the column numbers 0 to 9. positionRowTexts has to return
// its texts in the same order, and positionColumns addresses the columns by these numbers.
std::vector<std::string> positionHeaderTexts() {
    return {textOf(TextId::StepHeaderStepNo),   textOf(TextId::StepHeaderCoordinates),
            textOf(TextId::StepHeaderOverride), textOf(TextId::StepHeaderMethod),
            textOf(TextId::StepHeaderValid),    textOf(TextId::StepHeaderMode),
            textOf(TextId::StepHeaderAddress),  textOf(TextId::StepHeaderMCode),
            textOf(TextId::StepHeaderSpeedNo),  textOf(TextId::StepHeaderDwell)};
}

std::vector<std::string> positionRowTexts(int stepNumber, const PositionStep& step) {
    // The flags byte is split once and supplies four of the columns. The mode is masked to its low
    // three bits to stay within the eight names, so a stored 9 prints as mode 1.
    const StepFlags flags = splitStepFlags(step.flags);
    return {number(stepNumber),
            textOf(flags.incremental != 0 ? TextId::StepIncremental : TextId::StepAbsolute),
            textOf(flags.overrideEnabled != 0 ? TextId::StepOverrideEnable : TextId::StepOverrideDisable),
            textOf(flags.end != 0 ? TextId::StepEnd : TextId::StepContinue),
            textOf(flags.valid != 0 ? TextId::StepValid : TextId::StepInvalid),
            textOf(kModeTexts[step.mode & 0x07]),
            number(decodeSignMagnitude24(step.address)),
            number(step.mCode),
            number(step.speedNumber),
            number(step.dwell)};
}

// Gathers what each column must have room for. `range` has to lie within the table, as
// printedSteps ensures, because its steps are used as indexes.
std::vector<Column> positionColumns(const PositionTable& steps, StepRange range) {
    const std::vector<std::string> headers = positionHeaderTexts();
    std::vector<Column> columns(headers.size());
    for (std::size_t i = 0; i < headers.size(); ++i) {
        columns[i].texts.push_back(headers[i]);
    }
    const auto add = [&](std::size_t column, std::initializer_list<TextId> ids) {
        for (const TextId id : ids) {
            columns[column].texts.push_back(textOf(id));
        }
    };
    // The highest step number stands for all the others; this column gets no further texts from
    // the loop over the steps.
    columns[0].texts.push_back(number(kLastStep));
    add(1, {TextId::StepIncremental, TextId::StepAbsolute});
    add(2, {TextId::StepOverrideEnable, TextId::StepOverrideDisable});
    add(3, {TextId::StepEnd, TextId::StepContinue});
    add(4, {TextId::StepValid, TextId::StepInvalid});
    for (const TextId mode : kModeTexts) {
        add(5, {mode});
    }
    columns[6].texts.push_back(kWidestPosition);
    columns[7].texts.push_back(kWidestByte);
    columns[8].texts.push_back(kWidestByte);
    columns[9].texts.push_back(kWidestUnsigned16);
    // The numbers of the steps themselves: a value from a damaged file may be longer still.
    for (int step = range.first; step <= range.last; ++step) {
        // Builds the very texts that will be printed, so measuring and drawing cannot differ.
        // Columns 1 to 5 are left out because every wording they can show has already been added.
        const std::vector<std::string> texts = positionRowTexts(step, steps[static_cast<std::size_t>(step)]);
        for (const std::size_t column : {std::size_t{6}, std::size_t{7}, std::size_t{8}, std::size_t{9}}) {
            columns[column].texts.push_back(texts[column]);
        }
    }
    return columns;
}

// ---- Speed page --------------------------------------------------------------------------------

constexpr int kSpeedGroups = 4;

std::vector<Column> speedColumns(const SpeedTable& speeds) {
    Column stepNumbers{{textOf(TextId::SpeedHeaderStepNo), number(kSpeedCount - 1)}};
    Column data{{textOf(TextId::SpeedHeaderData), kWidestUnsigned16}};
    // Every speed goes into the one `data` column that all the groups copy, so the groups come out
    // equally wide even when the long values sit in only one of them.
    for (const std::uint16_t speed : speeds) {
        data.texts.push_back(number(speed));
    }
    // The four groups alike, a double rule between two groups.
    std::vector<Column> columns;
    for (int group = 0; group < kSpeedGroups; ++group) {
        // push_back copies the column, so changing this one object between rounds gives the first
        // group no double rule and each later group one.
        stepNumbers.doubleRule = group > 0;
        columns.push_back(stepNumbers);
        columns.push_back(data);
    }
    return columns;
}

}  // namespace

int rowPitch(const PrintFontMetrics& metrics) {
    // With a height of 80, a leading of 5 is raised to 20 and gives a pitch of 100, while a
    // leading of 30 is kept and gives 110. At a pitch of 100 the box runs from 10 above the text's
    // position to 90 below it, which leaves 10 units under the text.
    return metrics.height + std::max(metrics.externalLeading, kSmallestRowGap);
}

TextId printItemTitle(PrintItem item) {
    switch (item) {
        case PrintItem::XParameters:
            return TextId::PrintTitleXParameter;
        case PrintItem::YParameters:
            return TextId::PrintTitleYParameter;
        case PrintItem::XPositions:
            return TextId::PrintTitleXPosition;
        case PrintItem::YPositions:
            return TextId::PrintTitleYPosition;
        case PrintItem::Speeds:
            return TextId::PrintTitleSpeed;
    }
    // Reached only for a value that is none of the five items.
    return TextId::PrintTitleSpeed;
}

StepRange printedSteps(int from, int to) {
    // The ends are sorted first and clamped afterwards. From 320 to 290 becomes 290..299, and from
    // -5 to 3 becomes 0..3. For 310 to 320 the first step stays 310 while the last becomes 299,
    // which makes the range empty; two negative ends give an empty range too. A range that is not
    // empty therefore holds only valid indexes.
    StepRange range{std::min(from, to), std::min(std::max(from, to), kLastStep)};
    range.first = std::max(range.first, 0);
    return range;
}

void printPageHeader(PrintCanvas& canvas, const PageSetting& setting, TextId title) {
    // The scale already set for the table is the upper limit for the header, so the header is
    // never larger than the table's text.
    const int pageScale = canvas.fontScale();
    const std::string_view titleText = text(title);
    const int scale = largestFittingScale(
        pageScale, [&](int candidate) { return headerFits(canvas, candidate, setting.fileName, titleText); });
    // The search leaves the canvas at whichever scale it tried last, so the chosen one is set
    // before the value column is measured and the lines are drawn.
    canvas.setFontScale(scale);
    const int valueX = headerValueX(canvas);
    canvas.drawText(kLabelX, kHeaderModuleY, text(TextId::PageHeaderModule));
    canvas.drawText(kLabelX, kHeaderFileY, text(TextId::PageHeaderFileName));
    canvas.drawText(valueX, kHeaderFileY, setting.fileName);
    canvas.drawText(kLabelX, kHeaderItemY, text(TextId::PageHeaderItem));
    canvas.drawText(valueX, kHeaderItemY, titleText);
    // The table rows drawn next were laid out for this scale; without the restore, a long file
    // name would shrink their text and change their pitch.
    canvas.setFontScale(pageScale);
}

void printParameterPage(PrintCanvas& canvas, const PageSetting& setting, Axis axis,
                        const AxisParameters& parameters) {
    const std::array<ParameterRow, 26> rows = parameterRows(parameters);
    // Fitted before the header is drawn, because this call sets the canvas's scale and
    // printPageHeader takes its limit from it.
    const TableGeometry table = fitTable(canvas, parameterColumns(rows), static_cast<int>(rows.size()));

    printPageHeader(canvas, setting,
                    printItemTitle(axis == Axis::X ? PrintItem::XParameters : PrintItem::YParameters));
    drawRow(canvas, table, kTableHeaderY,
            {textOf(TextId::ParamHeaderItem), textOf(TextId::ParamHeaderValue),
             textOf(TextId::ParamHeaderRange)});
    int y = kFirstRowY;
    for (const ParameterRow& row : rows) {
        // A row without a range passes an empty text, so its cell keeps the box and rules but
        // nothing is written in it.
        drawRow(canvas, table, y,
                {textOf(row.item), row.value, row.range ? textOf(*row.range) : std::string()});
        y += rowPitch(canvas.fontMetrics());
    }
}

void printPositionPages(PrintCanvas& canvas, const PageSetting& setting, Axis axis,
                        const PositionTable& steps, int from, int to) {
    const TextId title = printItemTitle(axis == Axis::X ? PrintItem::XPositions : PrintItem::YPositions);
    // A range of 10 to 149 has 140 steps: the table is fitted for 60 rows and the pages hold 60,
    // 60 and 20. An empty range is fitted as one row and prints a page with only its headers.
    const StepRange range = printedSteps(from, to);
    // Every page of the item has the columns and the font of the fullest page.
    const TableGeometry table =
        fitTable(canvas, positionColumns(steps, range), std::clamp(range.count(), 1, kRowsPerPositionPage));
    // Draws everything above the first data row and is repeated on each page. The table is not
    // fitted again, so later pages rely on the canvas keeping its font scale from one page to the
    // next.
    const auto pageTop = [&] {
        printPageHeader(canvas, setting, title);
        drawRow(canvas, table, kTableHeaderY, positionHeaderTexts());
    };

    pageTop();
    int y = kFirstRowY;
    int rowsOnPage = 0;
    for (int step = range.first; step <= range.last; ++step) {
        // Checked before a row is drawn and not after, so a range of exactly 60 steps does not
        // start a second page with no rows on it.
        if (rowsOnPage == kRowsPerPositionPage) {
            // If ending the page fails, no new one is started. In either case the remaining steps
            // are dropped, and the caller gets no result that tells it so.
            if (!canvas.endPage() || !canvas.startPage()) {
                return;  // the job was stopped
            }
            pageTop();
            y = kFirstRowY;
            rowsOnPage = 0;
        }
        drawRow(canvas, table, y, positionRowTexts(step, steps[static_cast<std::size_t>(step)]));
        y += rowPitch(canvas.fontMetrics());
        ++rowsOnPage;
    }
}

void printSpeedPage(PrintCanvas& canvas, const PageSetting& setting, const SpeedTable& speeds) {
    // The row count is fixed, since all speeds are printed on one page; a small page is met by a
    // smaller font, not by a second page.
    const TableGeometry table = fitTable(canvas, speedColumns(speeds), kSpeedRows);
    printPageHeader(canvas, setting, printItemTitle(PrintItem::Speeds));

    std::vector<std::string> header;
    // One pair of headers for each group, in the same alternating order as the columns from
    // speedColumns.
    for (int group = 0; group < kSpeedGroups; ++group) {
        header.push_back(textOf(TextId::SpeedHeaderStepNo));
        header.push_back(textOf(TextId::SpeedHeaderData));
    }
    drawRow(canvas, table, kTableHeaderY, header);

    int y = kFirstRowY;
    for (int row = 0; row < kSpeedRows; ++row) {
        std::vector<std::string> texts;
        for (int group = 0; group < kSpeedGroups; ++group) {
            // Numbers run down a group and continue at the top of the next. If a group had 25
            // rows, for example, row 3 would show speeds 3, 28, 53 and 78.
            const int speedNumber = row + group * kSpeedRows;
            texts.push_back(number(speedNumber));
            texts.push_back(number(speeds[static_cast<std::size_t>(speedNumber)]));
        }
        drawRow(canvas, table, y, texts);
        // Equal to the table's pitch, because printPageHeader put the table's font scale back.
        y += rowPitch(canvas.fontMetrics());
    }
}

}  // namespace axiora
