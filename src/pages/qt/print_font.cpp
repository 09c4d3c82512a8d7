#include "pages/qt/print_font.h"

#include <QFontDatabase>
#include <QPaintDevice>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <cmath>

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

int roundedUp(qreal length) {
    return std::max(0, static_cast<int>(std::ceil(length - 1e-6)));
}

}  // namespace

QString printFontFamily() {
    const QStringList installed = QFontDatabase::families();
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
    for (const QString& face : QFontDatabase::families(QFontDatabase::Korean)) {
        if (QFontDatabase::isFixedPitch(face)) {
            return face;
        }
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

QFont makePrintFont(QPaintDevice* device, const QString& family) {
    QFont font(family.isEmpty() ? printFontFamily() : family);
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(kPrintFontHeight);
    // The pixel size is the em; bring the whole cell (ascent plus descent) to the wanted height.
    const qreal cell = QFontMetricsF(font, device).height();
    if (cell > 0) {
        font.setPixelSize(std::max(1, qRound(kPrintFontHeight * kPrintFontHeight / cell)));
    }
    // Stretch the face until a half-width character is 40 units: a face with narrower or wider
    // variants of its own may not follow the stretch in proportion, so measure again.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const qreal halfWidth = QFontMetricsF(font, device).horizontalAdvance(QLatin1Char('0'));
        if (halfWidth <= 0 || qAbs(halfWidth - kPrintFontWidth) < 0.5) {
            break;
        }
        const int stretch = font.stretch() > 0 ? font.stretch() : 100;
        font.setStretch(std::clamp(qRound(stretch * kPrintFontWidth / halfWidth), 1, 4000));
    }
    return font;
}

QtPrintFont::QtPrintFont(const QFont& font, QPaintDevice* device) : font_(font), metrics_(font, device) {}

PrintFontMetrics QtPrintFont::metrics() const {
    return {roundedUp(metrics_.height()), std::max(0, qRound(metrics_.leading()))};
}

int QtPrintFont::textWidth(std::string_view text) const {
    const QString line = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return roundedUp(metrics_.horizontalAdvance(line));
}

}  // namespace axiora
