#include "monitor/qt/qt_monitor_timer.h"

namespace axiora {

QtMonitorTimer::QtMonitorTimer(QObject* parent) : QObject(parent) {
    timer_.setInterval(kMonitorPeriodMs);
    timer_.setTimerType(Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // A tick already on its way when the timer was stopped is dropped.
        if (timer_.isActive()) {
            emit tick(kMonitorTimerId);
        }
    });
}

void QtMonitorTimer::start() {
    timer_.start(kMonitorPeriodMs);
}

void QtMonitorTimer::stop() {
    timer_.stop();
}

}  // namespace axiora
