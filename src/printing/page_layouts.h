// The printed pages: a page header on every page, one parameter page per axis, the position data
// pages of a range of steps (60 rows to a page) and the speed data page. Every position is in device
// units and fixed: nothing is scaled to the printer's resolution or to the paper. Horizontal
// positions are multiples of the column unit u (the print font's widest character less 10 units).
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
    int unit = 0;               // the column unit u
    std::string_view fileName;  // the print file name, printed after "File Name"
};

inline constexpr int kRowsPerPositionPage = 60;

// The column unit of a print font: its maximum character width less 10.
int columnUnit(const PrintFontMetrics& metrics);
// The row pitch: the font's height plus its external leading.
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

// The three header lines at y = 200, 300 and 400.
void printPageHeader(PrintCanvas& canvas, const PageSetting& setting, TextId title);

// Each renderer draws on the page the job has started. The position pages end it and start the
// next one themselves after every 60 rows; the job ends the last.
void printParameterPage(PrintCanvas& canvas, const PageSetting& setting, Axis axis,
                        const AxisParameters& parameters);
void printPositionPages(PrintCanvas& canvas, const PageSetting& setting, Axis axis,
                        const PositionTable& steps, int from, int to);
void printSpeedPage(PrintCanvas& canvas, const PageSetting& setting, const SpeedTable& speeds);

}  // namespace axiora
