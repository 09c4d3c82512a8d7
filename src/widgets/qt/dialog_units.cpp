/*
 * Converts dialog units to pixels from two font measures taken once at construction.
 */
#include "widgets/qt/dialog_units.h"

#include <QFontMetrics>
#include <QLatin1String>

namespace axiora {

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The average width of the 52 letters, rounded to the nearest pixel.
    const int letters =
        metrics.horizontalAdvance(QLatin1String("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Dividing by 26 leaves twice the average: 312 pixels give 12, then 13 / 2 = 6.
    baseX_ = qMax(1, (letters / 26 + 1) / 2);
    baseY_ = qMax(1, metrics.height());
}

int DialogUnits::x(int units) const {
    return (units * baseX_ + 2) / 4;
}

int DialogUnits::y(int units) const {
    return (units * baseY_ + 4) / 8;
}

QSize DialogUnits::size(int width, int height) const {
    return {x(width), y(height)};
}

// Position and size round separately: with baseX_ 6, x(1) + x(1) is 4 but x(2) is 3.
QRect DialogUnits::rect(int left, int top, int width, int height) const {
    return {x(left), y(top), x(width), y(height)};
}

}  // namespace axiora
