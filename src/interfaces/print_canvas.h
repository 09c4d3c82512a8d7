// The surface the printed pages are drawn on: a printer page in device units (one unit per printer
// dot, x to the right and y downward from the top left of the printable area), written with the
// job's print font. The page layouts draw through this interface only, so they run the same on a
// real printer, into a PDF file and on the recording canvas of the tests.
#pragma once

#include <string_view>

namespace axiora {

// What the layouts read of a font, in device units.
struct PrintFontMetrics {
    int height = 0;           // ascent plus descent
    int externalLeading = 0;  // the space the font asks for between two lines
    bool operator==(const PrintFontMetrics&) const = default;
};

// The printable area of a page: x from 0 to width, y from 0 to height.
struct PageArea {
    int width = 0;
    int height = 0;
    bool operator==(const PageArea&) const = default;
};

// Font scales are in thousandths of the job's print font: 1000 prints it at its own size.
inline constexpr int kFullFontScale = 1000;

class PrintCanvas {
  public:
    virtual ~PrintCanvas() = default;

    // Starts and ends a page. false once the job is stopped: the caller then draws no further page.
    virtual bool startPage() = 0;
    virtual bool endPage() = 0;

    // Text with its top left corner at (x, y), in the font of the current scale.
    virtual void drawText(int x, int y, std::string_view text) = 0;
    // A box from (left, top) to (right, bottom), outlined, white inside.
    virtual void drawRectangle(int left, int top, int right, int bottom) = 0;
    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;

    // The print font at `scale` thousandths of its size, for the texts measured and drawn from now on.
    virtual void setFontScale(int scale) = 0;
    virtual int fontScale() const = 0;
    // The font of the current scale: its metrics, and the advance of a text (UTF-8) written with it.
    virtual PrintFontMetrics fontMetrics() const = 0;
    virtual int textWidth(std::string_view text) const = 0;

    virtual PageArea printableArea() const = 0;
};

}  // namespace axiora
