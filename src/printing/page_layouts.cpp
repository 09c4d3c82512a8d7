#include "printing/page_layouts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "data/module_images.h"
#include "data/sign_magnitude.h"

namespace axiora {
namespace {

// Vertical layout shared by every page.
constexpr int kHeaderModuleY = 200;
constexpr int kHeaderFileY = 300;
constexpr int kHeaderItemY = 400;
constexpr int kTableHeaderY = 680;
constexpr int kFirstRowY = 800;
// A row's box reaches 5 units above its text and 105 below.
constexpr int kBoxAbove = 5;
constexpr int kBoxBelow = 105;

constexpr int kLastStep = kStepCount - 1;
constexpr int kSpeedRows = kSpeedCount / 4;

// The box of one table row and its vertical rules; the row's texts follow.
void drawRowBox(PrintCanvas& canvas, int u, int y, int right, std::initializer_list<int> rules) {
    canvas.drawRectangle(u, y - kBoxAbove, right, y + kBoxBelow);
    for (const int x : rules) {
        canvas.drawLine(x, y - kBoxAbove, x, y + kBoxBelow);
    }
}

void drawText(PrintCanvas& canvas, int x, int y, TextId id) {
    canvas.drawText(x, y, text(id));
}

void drawNumber(PrintCanvas& canvas, int x, int y, long long value) {
    canvas.drawText(x, y, std::to_string(value));
}

// ---- Parameter page ----------------------------------------------------------------------------

struct ParameterRow {
    TextId item;
    std::string value;
    std::optional<TextId> range;
};

std::string number(long long value) {
    return std::to_string(value);
}
std::string textOf(TextId id) {
    return std::string(text(id));
}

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

std::string originMethodText(std::uint8_t method) {
    constexpr std::array kTexts{TextId::ValueOrigin0, TextId::ValueOrigin1, TextId::ValueOrigin2,
                                TextId::ValueOrigin3};
    return textOf(kTexts[method & 0x03]);
}

std::array<ParameterRow, 26> parameterRows(const AxisParameters& p) {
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

// ---- Position pages ----------------------------------------------------------------------------

void positionRowBox(PrintCanvas& canvas, int u, int y) {
    drawRowBox(canvas, u, y, 49 * u,
               {5 * u - 30, 8 * u - 30, 15 * u - 30, 18 * u - 30, 23 * u - 30, 30 * u - 30, 38 * u - 30,
                42 * u - 30, 46 * u - 30});
}

void positionTableHeader(PrintCanvas& canvas, int u) {
    const int y = kTableHeaderY;
    positionRowBox(canvas, u, y);
    drawText(canvas, 2 * u, y, TextId::StepHeaderStepNo);
    drawText(canvas, 5 * u, y, TextId::StepHeaderCoordinates);
    drawText(canvas, 8 * u, y, TextId::StepHeaderOverride);
    drawText(canvas, 15 * u, y, TextId::StepHeaderMethod);
    drawText(canvas, 18 * u, y, TextId::StepHeaderValid);
    drawText(canvas, 23 * u, y, TextId::StepHeaderMode);
    drawText(canvas, 30 * u, y, TextId::StepHeaderAddress);
    drawText(canvas, 38 * u, y, TextId::StepHeaderMCode);
    drawText(canvas, 42 * u, y, TextId::StepHeaderSpeedNo);
    drawText(canvas, 46 * u, y, TextId::StepHeaderDwell);
}

void positionRow(PrintCanvas& canvas, int u, int y, int stepNumber, const PositionStep& step) {
    constexpr std::array kModes{TextId::StepMode0, TextId::StepMode1, TextId::StepMode2, TextId::StepMode3,
                                TextId::StepMode4, TextId::StepMode5, TextId::StepMode6, TextId::StepMode7};
    const StepFlags flags = splitStepFlags(step.flags);
    positionRowBox(canvas, u, y);
    drawNumber(canvas, 2 * u, y, stepNumber);
    drawText(canvas, 5 * u, y, flags.incremental != 0 ? TextId::StepIncremental : TextId::StepAbsolute);
    drawText(canvas, 10 * u, y,
             flags.overrideEnabled != 0 ? TextId::StepOverrideEnable : TextId::StepOverrideDisable);
    drawText(canvas, 15 * u, y, flags.end != 0 ? TextId::StepEnd : TextId::StepContinue);
    drawText(canvas, 18 * u, y, flags.valid != 0 ? TextId::StepValid : TextId::StepInvalid);
    drawText(canvas, 23 * u, y, kModes[step.mode & 0x07]);
    drawNumber(canvas, 30 * u, y, decodeSignMagnitude24(step.address));
    drawNumber(canvas, 38 * u, y, step.mCode);
    drawNumber(canvas, 42 * u, y, step.speedNumber);
    drawNumber(canvas, 46 * u, y, step.dwell);
}

// ---- Speed page --------------------------------------------------------------------------------

void speedRowBox(PrintCanvas& canvas, int u, int y) {
    drawRowBox(
        canvas, u, y, 42 * u,
        {5 * u, 11 * u, 11 * u + 10, 15 * u, 21 * u, 21 * u + 10, 25 * u, 31 * u, 31 * u + 10, 35 * u});
}

// The four column groups start at 2u, 12u, 22u and 32u.
constexpr std::array kSpeedGroupX{2, 12, 22, 32};

}  // namespace

int columnUnit(const PrintFontMetrics& metrics) {
    return metrics.maxCharWidth - 10;
}

int rowPitch(const PrintFontMetrics& metrics) {
    return metrics.height + metrics.externalLeading;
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
    return TextId::PrintTitleSpeed;
}

StepRange printedSteps(int from, int to) {
    StepRange range{std::min(from, to), std::min(std::max(from, to), kLastStep)};
    range.first = std::max(range.first, 0);
    return range;
}

void printPageHeader(PrintCanvas& canvas, const PageSetting& setting, TextId title) {
    const int u = setting.unit;
    drawText(canvas, 2 * u, kHeaderModuleY, TextId::PageHeaderModule);
    drawText(canvas, 2 * u, kHeaderFileY, TextId::PageHeaderFileName);
    canvas.drawText(8 * u, kHeaderFileY, setting.fileName);
    drawText(canvas, 2 * u, kHeaderItemY, TextId::PageHeaderItem);
    drawText(canvas, 8 * u, kHeaderItemY, title);
}

void printParameterPage(PrintCanvas& canvas, const PageSetting& setting, Axis axis,
                        const AxisParameters& parameters) {
    const int u = setting.unit;
    const auto box = [&](int y) { drawRowBox(canvas, u, y, 48 * u, {16 * u, 31 * u}); };

    printPageHeader(canvas, setting,
                    printItemTitle(axis == Axis::X ? PrintItem::XParameters : PrintItem::YParameters));
    box(kTableHeaderY);
    drawText(canvas, 2 * u, kTableHeaderY, TextId::ParamHeaderItem);
    drawText(canvas, 17 * u, kTableHeaderY, TextId::ParamHeaderValue);
    drawText(canvas, 32 * u, kTableHeaderY, TextId::ParamHeaderRange);

    int y = kFirstRowY;
    for (const ParameterRow& row : parameterRows(parameters)) {
        box(y);
        drawText(canvas, 2 * u, y, row.item);
        canvas.drawText(17 * u, y, row.value);
        if (row.range) {
            drawText(canvas, 32 * u, y, *row.range);
        }
        y += rowPitch(canvas.fontMetrics());
    }
}

void printPositionPages(PrintCanvas& canvas, const PageSetting& setting, Axis axis,
                        const PositionTable& steps, int from, int to) {
    const int u = setting.unit;
    const TextId title = printItemTitle(axis == Axis::X ? PrintItem::XPositions : PrintItem::YPositions);
    const StepRange range = printedSteps(from, to);

    printPageHeader(canvas, setting, title);
    positionTableHeader(canvas, u);
    int y = kFirstRowY;
    int rowsOnPage = 0;
    for (int step = range.first; step <= range.last; ++step) {
        if (rowsOnPage == kRowsPerPositionPage) {
            if (!canvas.endPage() || !canvas.startPage()) {
                return;  // the job was stopped
            }
            printPageHeader(canvas, setting, title);
            positionTableHeader(canvas, u);
            y = kFirstRowY;
            rowsOnPage = 0;
        }
        positionRow(canvas, u, y, step, steps[static_cast<std::size_t>(step)]);
        y += rowPitch(canvas.fontMetrics());
        ++rowsOnPage;
    }
}

void printSpeedPage(PrintCanvas& canvas, const PageSetting& setting, const SpeedTable& speeds) {
    const int u = setting.unit;
    printPageHeader(canvas, setting, printItemTitle(PrintItem::Speeds));
    speedRowBox(canvas, u, kTableHeaderY);
    for (const int group : kSpeedGroupX) {
        drawText(canvas, group * u, kTableHeaderY, TextId::SpeedHeaderStepNo);
        drawText(canvas, (group + 4) * u, kTableHeaderY, TextId::SpeedHeaderData);
    }

    int y = kFirstRowY;
    for (int row = 0; row < kSpeedRows; ++row) {
        speedRowBox(canvas, u, y);
        for (std::size_t group = 0; group < kSpeedGroupX.size(); ++group) {
            const int number = row + static_cast<int>(group) * kSpeedRows;
            drawNumber(canvas, kSpeedGroupX[group] * u, y, number);
            drawNumber(canvas, (kSpeedGroupX[group] + 4) * u, y, speeds[static_cast<std::size_t>(number)]);
        }
        y += rowPitch(canvas.fontMetrics());
    }
}

}  // namespace axiora
