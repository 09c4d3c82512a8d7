// Dialog units: the forms of the program are laid out in units of the dialog font (a quarter of its
// average character width across, an eighth of its height down), so that every control keeps its
// place and size relative to the text whatever font and screen the program runs on.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

namespace axiora {

class DialogUnits {
  public:
    explicit DialogUnits(const QFont& font);

    int x(int units) const;
    int y(int units) const;
    QSize size(int width, int height) const;
    QRect rect(int left, int top, int width, int height) const;

    // Pixels of the program's own screen layout (status bar panes) for this font: the forms' 8-point
    // font has an average character width of 6 pixels, so widths grow in step with the font.
    int scaledPixels(int pixels) const { return (pixels * baseX_ + 3) / 6; }

  private:
    int baseX_;  // average character width in pixels
    int baseY_;  // character height in pixels
};

}  // namespace axiora
