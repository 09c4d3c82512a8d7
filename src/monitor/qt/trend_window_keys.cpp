// The trend window's keys and mouse: +, - and the wheel zoom the time axis, Left, Right and a drag
// with the right or middle button move along it, Home follows the newest readings again, and the
// pointer over the chart sets the cursor.
#include "monitor/qt/trend_window.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <cmath>

namespace axiora {

using trend_window::kPanStep;
using trend_window::kZoomStep;

// Maps viewport pixels to the scene, then to the chart, then to axis values. The curve passed only
// tells the chart which axes to use; the x value is calendar time in ms, whether or not the curve
// has a sample there.
double CTrendWnd::timeAt(const QPointF& viewportPoint) const {
    const QPointF chartPoint = chart_->mapFromScene(chartView_->mapToScene(viewportPoint.toPoint()));
    return chart_->mapToValue(chartPoint, curves_[0]).x();
}

// Returns whether the key was one of the time keys, so that both callers can pass other keys on.
bool CTrendWnd::timeKey(int key) {
    switch (key) {
        case Qt::Key_Plus:
        // On many keyboards plus is Shift with the equals key, so this zooms in without Shift too.
        case Qt::Key_Equal:
            zoomTime(kZoomStep);
            return true;
        case Qt::Key_Minus:
            // The inverse factor undoes one step in: 0.8 * 1.25 = 1.
            zoomTime(1 / kZoomStep);
            return true;
        case Qt::Key_Left:
            panTime(-kPanStep);
            return true;
        case Qt::Key_Right:
            panTime(kPanStep);
            return true;
        case Qt::Key_Home:
            followLatest();
            return true;
        default:
            return false;
    }
}

void CTrendWnd::keyPressEvent(QKeyEvent* event) {
    if (!timeKey(event->key())) {
        QWidget::keyPressEvent(event);
    }
}

bool CTrendWnd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == chartView_ && event->type() == QEvent::KeyPress) {
        // Before the view scrolls its scene with the arrow keys.
        return timeKey(static_cast<QKeyEvent*>(event)->key());
    }
    // A graphics view gets its mouse and wheel events through its viewport, so pointer positions
    // below are in viewport pixels.
    if (watched != chartView_->viewport()) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::Wheel: {
            auto* wheel = static_cast<QWheelEvent*>(event);
            // A usual wheel notch is 120 units. The division drops the rest: 240 gives 2, -120
            // gives -1, and 60 gives 0, which leaves the zoom alone.
            const int notches = wheel->angleDelta().y() / 120;
            if (notches != 0) {
                // Two notches forward give 0.8 * 0.8 = 0.64 of the width, one back gives 1.25
                // times it, about the time under the pointer.
                zoomTime(std::pow(kZoomStep, notches), timeAt(wheel->position()));
            }
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const bool pressed = event->type() == QEvent::MouseButtonPress;
            if (pressed && (mouse->button() == Qt::RightButton || mouse->button() == Qt::MiddleButton)) {
                drag_ = std::make_pair(mouse->position().x(), shownTime());
                chartView_->setFocus();
                return true;
            }
            // A move event names no button of its own, so the held ones are asked for.
            if (drag_ && (mouse->buttons() & (Qt::RightButton | Qt::MiddleButton))) {
                // The time under the pointer stays under it.
                const auto& [pressedX, began] = *drag_;
                const double plotWidth = chart_->plotArea().width();
                if (plotWidth > 0) {
                    // Reckoned from the range at the press, not from the last move, so rounding
                    // does not add up. With 60,000 ms across 600 pixels, a pull of 50 pixels to
                    // the right shifts by -5,000 ms, to earlier times.
                    view_.shift(began, -(mouse->position().x() - pressedX) * began.widthMs() / plotWidth);
                    redraw();
                }
                return true;
            }
            const QPointF chartPoint =
                chart_->mapFromScene(chartView_->mapToScene(mouse->position().toPoint()));
            // Outside the plot area, as over the legend, the cursor stays where it was.
            if (chart_->plotArea().contains(chartPoint)) {
                if (pressed) {
                    chartView_->setFocus();
                }
                setCursorTime(timeAt(mouse->position()));
            }
            // Not consumed: the event goes on to the chart view, so clicks still reach the chart's
            // own items.
            break;
        }
        case QEvent::MouseButtonRelease:
            if (drag_) {
                // The release of any button ends the drag, and is kept from the view as the press
                // was.
                drag_.reset();
                return true;
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace axiora
