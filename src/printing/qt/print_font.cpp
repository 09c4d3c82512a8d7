/*
 * Finds an installed face for the print job and scales it to a fixed cell height and digit width.
 * Measurements are made against the paint device, so its resolution must be set beforehand.
 * printFontMetrics() then reports the finished font's sizes to the page layouts.
 */
#include "printing/qt/print_font.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>

namespace axiora {
namespace {

// Faces known to be monospaced with Hangul, in the order they are preferred after "굴림체".
const QStringList& hangulMonospacedFaces() {
    static const QStringList faces{
        QStringLiteral("NanumGothicCoding"),
        QStringLiteral("Nanum Gothic Coding"),
        QStringLiteral("D2Coding"),
        QStringLiteral("Noto Sans Mono CJK KR"),
        QStringLiteral("Noto Sans Mono CJK SC"),
        QStringLiteral("Noto Sans Mono CJK JP"),
    };
    return faces;
}

}  // namespace

QString printFontFamily() {
    const QStringList installed = QFontDatabase::families();
    // The same face can be listed under its Korean or its romanized name, so both are tried.
    for (const QString& gulim : {QStringLiteral("굴림체"), QStringLiteral("GulimChe")}) {
        if (installed.contains(gulim, Qt::CaseInsensitive)) {
            return gulim;
        }
    }
    for (const QString& face : hangulMonospacedFaces()) {
        if (installed.contains(face, Qt::CaseInsensitive)) {
            return face;
        }
    }
    // With no preferred face installed, the first fixed-pitch family listed for Korean is taken.
    for (const QString& face : QFontDatabase::families(QFontDatabase::Korean)) {
        if (QFontDatabase::isFixedPitch(face)) {
            return face;
        }
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

QFont makePrintFont(QPaintDevice* device) {
    QFont font(printFontFamily());
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(kPrintFontHeight);
    // The pixel size is the em; bring the whole cell (ascent plus descent) to the wanted height.
    const qreal cell = QFontMetricsF(font, device).height();
    // A cell of 100 at 80 pixels gives 80 * 80 / 100 = 64 pixels. The test avoids dividing by
    // zero, and the minimum of 1 keeps the size valid for Qt.
    if (cell > 0) {
        font.setPixelSize(std::max(1, qRound(kPrintFontHeight * kPrintFontHeight / cell)));
    }
    // Measured after the height is settled, since resizing changes the width too. A digit 32 units
    // wide gets a stretch of 100 * 40 / 32 = 125; the clamp is the range QFont accepts.
    const qreal halfWidth = QFontMetricsF(font, device).horizontalAdvance(QLatin1Char('0'));
    if (halfWidth > 0) {
        font.setStretch(std::clamp(qRound(100 * kPrintFontWidth / halfWidth), 1, 4000));
    }
    return font;
}

PrintFontMetrics printFontMetrics(const QFont& font, QPaintDevice* device) {
    const QFontMetricsF metrics(font, device);
    const int halfWidth = qRound(metrics.horizontalAdvance(QLatin1Char('0')));
    // With digits 40 wide and a widest character of 60, the width reported is 80. Negative leading
    // is raised to 0.
    return PrintFontMetrics{std::max(qRound(metrics.maxWidth()), 2 * halfWidth), qRound(metrics.height()),
                            std::max(0, qRound(metrics.leading()))};
}

}  // namespace axiora
