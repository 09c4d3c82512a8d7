// The job's print font: face "굴림체" where the system has it, else a monospaced font that covers
// Hangul (Nanum Gothic Coding, D2Coding, Noto Sans Mono CJK), else the system's fixed font. It is
// sized on the printer itself: 80 device units from the top of the cell to its bottom and 40 units
// for a half-width character, whatever the face. The pages measure every text in it, so a face with
// other proportions changes only how wide the columns come out, never whether the texts fit.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include "interfaces/print_canvas.h"
#include "printing/print_font.h"

class QPaintDevice;

namespace axiora {

inline constexpr int kPrintFontHeight = 80;
inline constexpr int kPrintFontWidth = 40;

QString printFontFamily();

// The print font for `device` (a printer or a PDF writer, whose resolution is already set), in
// `family` or, without one, in printFontFamily().
QFont makePrintFont(QPaintDevice* device, const QString& family = QString());

// A font as the page layouts measure it on `device`.
class QtPrintFont final : public PrintFont {
  public:
    QtPrintFont(const QFont& font, QPaintDevice* device);

    PrintFontMetrics metrics() const override;
    int textWidth(std::string_view text) const override;

    const QFont& font() const { return font_; }
    // The distance from a text's top to its base line, and the advance of a text, at the full size.
    qreal ascent() const { return metrics_.ascent(); }
    qreal advance(const QString& text) const { return metrics_.horizontalAdvance(text); }

  private:
    QFont font_;
    QFontMetricsF metrics_;
};

}  // namespace axiora
