/*
 * Passes a transfer's progress to a bar and a status line while limiting how often they paint.
 * Each setter asks paintNow before it changes its widget, then repaints at once if told to.
 * Otherwise updates on both widgets stay disabled until the frame timer fires or a later call
 * finds the frame over. The running timer doubles as the mark that painting is held, so starting
 * it goes with hold(true) and ending it with hold(false).
 */
#include "widgets/qt/widget_progress_owner.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QString>
#include <algorithm>
#include <cmath>

namespace axiora {

namespace {

constexpr double kUsualRefreshHz = 60.0;

}  // namespace

WidgetProgressOwner::WidgetProgressOwner(QProgressBar* bar, QLabel* statusLine)
    : bar_(bar), statusLine_(statusLine) {
    frame_.setSingleShot(true);
    frame_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frame_, &QTimer::timeout, [this] {
        hold(false);  // the widgets are painted by the event loop, with their latest values
        sincePainting_.restart();
    });
}

WidgetProgressOwner::~WidgetProgressOwner() {
    // A frame still pending would never release the widgets, which may outlive this object, and
    // they would stay frozen.
    if (frame_.isActive()) {
        frame_.stop();
        hold(false);
    }
}

void WidgetProgressOwner::setProgressRange(int lowest, int highest) {
    if (bar_) {
        const bool now = paintNow();
        bar_->setRange(lowest, highest);
        if (now) {
            painted(bar_);
        }
    }
}

void WidgetProgressOwner::setProgressPosition(int position) {
    if (bar_) {
        const bool now = paintNow();
        bar_->setValue(position);
        if (now) {
            painted(bar_);
        }
    }
}

void WidgetProgressOwner::setStatusText(std::string_view text) {
    if (statusLine_) {
        const bool now = paintNow();
        statusLine_->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        if (now) {
            painted(statusLine_);
        }
    }
}

bool WidgetProgressOwner::paintNow() {
    const int period = framePeriodMs();
    if (byEventLoop_) {
        if (!frame_.isActive()) {
            hold(true);
            const qint64 since = sincePainting_.isValid() ? sincePainting_.elapsed() : period;
            // With a period of 17 ms and the last painting 5 ms ago, the timer gets 12 ms; after
            // 40 ms it gets 0 and fires on the loop's next turn.
            frame_.start(static_cast<int>(std::max<qint64>(0, period - since)));
        }
        return false;
    }
    if (!sincePainting_.isValid() || sincePainting_.elapsed() >= period) {
        // A frame has passed (the window's thread may be kept busy, its timer not run): paint now,
        // with whatever waited.
        if (frame_.isActive()) {
            frame_.stop();
            // Updates must be enabled again before the caller repaints, as a widget with updates
            // disabled ignores repaint().
            hold(false);
        }
        return true;
    }
    if (!frame_.isActive()) {
        hold(true);
        // The clock may have moved on since the test above, so the rest is kept at 1 ms or more.
        frame_.start(std::max(1, period - static_cast<int>(sincePainting_.elapsed())));
    }
    return false;
}

void WidgetProgressOwner::painted(QWidget* widget) {
    // repaint() draws immediately, without waiting for the event loop, which update() would need.
    widget->repaint();
    sincePainting_.restart();
}

// While held, neither widget paints (QProgressBar would repaint itself on every new value); released,
// each is painted once by the event loop.
void WidgetProgressOwner::hold(bool held) {
    for (QWidget* widget : {static_cast<QWidget*>(bar_.data()), static_cast<QWidget*>(statusLine_.data())}) {
        if (widget != nullptr) {
            widget->setUpdatesEnabled(!held);
        }
    }
}

int WidgetProgressOwner::framePeriodMs() const {
    const QScreen* screen = bar_ ? bar_->screen() : QGuiApplication::primaryScreen();
    const double hz =
        screen != nullptr && screen->refreshRate() > 1.0 ? screen->refreshRate() : kUsualRefreshHz;
    // 60 Hz gives 16.67, rounded to 17 ms; 144 Hz gives 7 ms. Rates of 1 Hz or less count as
    // unknown and use the usual one.
    return std::max(1, static_cast<int>(std::lround(1000.0 / hz)));
}

}  // namespace axiora
