// The surface the printed pages are drawn on: a printer page in device units (one unit per printer
// dot, x to the right and y downward from the top left of the printable area), written with the
// job's print font. The page layouts draw through this interface only, so they run the same on a
// real printer, into a PDF file and on the recording canvas of the tests.
#pragma once

#include <string_view>

namespace axiora {

// What the layouts read of the print font, in device units.
struct PrintFontMetrics {
    int maxCharWidth = 0;     // the widest character of the font
    int height = 0;           // ascent plus descent
    int externalLeading = 0;  // the space the font asks for between two lines
    bool operator==(const PrintFontMetrics&) const = default;
};

class PrintCanvas {
  public:
    virtual ~PrintCanvas() = default;

    // Starts and ends a page. false once the job is stopped: the caller then draws no further page.
    virtual bool startPage() = 0;
    virtual bool endPage() = 0;

    // Text with its top left corner at (x, y).
    virtual void drawText(int x, int y, std::string_view text) = 0;
    // A box from (left, top) to (right, bottom), outlined, white inside.
    virtual void drawRectangle(int left, int top, int right, int bottom) = 0;
    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;

    virtual PrintFontMetrics fontMetrics() const = 0;
};

}  // namespace axiora
