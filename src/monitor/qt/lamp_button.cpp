#include "monitor/qt/lamp_button.h"

#include <QPainter>
#include <cmath>

namespace axiora {
namespace {

const QColor kRing(192, 192, 192);
const QColor kInnerRing(0, 0, 0);
const QColor kLit(255, 0, 0);
const QColor kUnlit(192, 192, 192);

}  // namespace

LampButton::LampButton(const bool& flag, QWidget* parent) : QWidget(parent), flag_(flag) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

QSize LampButton::sizeHint() const {
    return {kPictureSide, kPictureSide};
}

void LampButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // Work in device pixels, so that the rings stay whole pixels on any screen scale. The painter's
    // own scale also counts when the lamp is rendered into an image of another scale.
    const qreal transformScale = painter.deviceTransform().m11();
    const qreal ratio = transformScale > 0 ? transformScale : devicePixelRatioF();
    const int ring = qMax(1, static_cast<int>(std::lround(ratio)));
    const int centre = qMax(2, static_cast<int>(std::lround(10 * ratio)));
    const int side = centre + 4 * ring;
    painter.scale(1 / ratio, 1 / ratio);
    painter.setPen(Qt::NoPen);
    painter.fillRect(0, 0, side, side, kRing);
    painter.fillRect(ring, ring, side - 2 * ring, side - 2 * ring, kInnerRing);
    painter.fillRect(2 * ring, 2 * ring, centre, centre, isLit() ? kLit : kUnlit);
}

}  // namespace axiora
