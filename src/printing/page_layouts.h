// The printed pages: a page header on every page, one parameter page per axis, the position data
// pages of a range of steps (60 rows to a page) and the speed data page. Positions are in device
// units. Every table column is as wide as the widest text it can print in the print font, plus a
// margin; a table wider than the printable area, or too long for it, is printed in a smaller font
// (the largest that fits), so that no text runs into a rule, another text or off the paper,
// whatever face the printer's font turns out to be.
#pragma once

#include <string_view>

#include "data/axis_data_set.h"
#include "interfaces/print_canvas.h"
#include "resources/strings.h"

namespace axiora {

// The five items a job can print, in the order the job prints them.
enum class PrintItem { XParameters, YParameters, XPositions, YPositions, Speeds };

// What every page of a job shares.
struct PageSetting {
    std::string_view fileName;  // the print file name, printed after "File Name"
};

inline constexpr int kRowsPerPositionPage = 60;

// The column unit: the widest character of the nominal print font (two half-width characters of
// 40 units) less 10. The tables start one unit in, the page header's labels two.
inline constexpr int kColumnUnit = 70;
// The smallest font scale a page uses; a page that does not fit even so is printed at it.
inline constexpr int kSmallestFontScale = 50;

// The row pitch: the font's height plus its external leading, but at least 20 units more than the
// height, so that a row's text keeps clear of its box.
int rowPitch(const PrintFontMetrics& metrics);

TextId printItemTitle(PrintItem item);

// The steps a position range prints: ascending whichever end is given first, and never past the
// last step 299. Empty (first > last) only when both ends lie beyond 299.
struct StepRange {
    int first = 0;
    int last = -1;
    int count() const { return last >= first ? last - first + 1 : 0; }
    bool operator==(const StepRange&) const = default;
};
StepRange printedSteps(int from, int to);

// The three header lines at y = 200, 300 and 400, labels at two column units and the file name and
// the title after the longer label. They are written at the canvas's font scale, or smaller when a
// long file name needs it; the canvas's scale is left as it was.
void printPageHeader(PrintCanvas& canvas, const PageSetting& setting, TextId title);

// Each renderer draws on the page the job has started. The position pages end it and start the
// next one themselves after every 60 rows; the job ends the last. Each sets the canvas's font
// scale for its pages.
void printParameterPage(PrintCanvas& canvas, const PageSetting& setting, Axis axis,
                        const AxisParameters& parameters);
void printPositionPages(PrintCanvas& canvas, const PageSetting& setting, Axis axis,
                        const PositionTable& steps, int from, int to);
void printSpeedPage(PrintCanvas& canvas, const PageSetting& setting, const SpeedTable& speeds);

}  // namespace axiora
