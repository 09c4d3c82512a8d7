#include "widgets/qt/form_group_box.h"

#include <QPainter>
#include <QStyle>

namespace axiora {

CFormGroupBox::CFormGroupBox(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {
    // The frame only draws; the controls over it take the mouse.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CFormGroupBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int captionHeight = title_.isEmpty() ? 0 : metrics.height();

    // An etched line: a dark rectangle with a light one one pixel to its lower right.
    const QRect frame = rect().adjusted(0, captionHeight / 2, -2, -2);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1));

    if (!title_.isEmpty()) {
        const int indent = metrics.averageCharWidth();
        const QRect caption(indent, 0, metrics.horizontalAdvance(title_) + indent, captionHeight);
        painter.fillRect(caption, palette().window());
        style()->drawItemText(&painter, caption, Qt::AlignCenter, palette(), isEnabled(), title_,
                              QPalette::WindowText);
    }
}

}  // namespace axiora
