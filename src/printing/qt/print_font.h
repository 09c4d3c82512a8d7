// The job's print font: face "굴림체" where the system has it, else a monospaced font that covers
// Hangul (Nanum Gothic Coding, D2Coding, Noto Sans Mono CJK), else the system's fixed font. It is
// sized on the printer itself: 80 device units from the top of the cell to its bottom and 40 units
// for a half-width character, so the pages keep their layout in any face.
#pragma once

#include <QFont>
#include <QString>

#include "interfaces/print_canvas.h"

class QPaintDevice;

namespace axiora {

inline constexpr int kPrintFontHeight = 80;
inline constexpr int kPrintFontWidth = 40;

QString printFontFamily();

// The print font for `device` (a printer or a PDF writer, whose resolution is already set).
QFont makePrintFont(QPaintDevice* device);

// What the layouts read of `font` on `device`. The widest character is at least two half-width
// characters, as in a font with full-width Hangul: a face without Hangul keeps the same columns.
PrintFontMetrics printFontMetrics(const QFont& font, QPaintDevice* device);

}  // namespace axiora
