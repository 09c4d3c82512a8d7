/*
 * Passes a transfer's progress and status text to two widgets. Either may be null or already
 * destroyed: its QPointer then tests false and the call does nothing.
 */
#include "transfer/qt/widget_progress_owner.h"

#include <QLabel>
#include <QProgressBar>
#include <QString>

namespace axiora {

WidgetProgressOwner::WidgetProgressOwner(QProgressBar* bar, QLabel* statusLine)
    : bar_(bar), statusLine_(statusLine) {}

void WidgetProgressOwner::setProgressRange(int lowest, int highest) {
    if (bar_) {
        bar_->setRange(lowest, highest);
        // repaint() draws before it returns; update() would wait for the event loop.
        bar_->repaint();
    }
}

void WidgetProgressOwner::setProgressPosition(int position) {
    if (bar_) {
        bar_->setValue(position);
        bar_->repaint();
    }
}

void WidgetProgressOwner::setStatusText(std::string_view text) {
    if (statusLine_) {
        statusLine_->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        statusLine_->repaint();
    }
}

}  // namespace axiora
