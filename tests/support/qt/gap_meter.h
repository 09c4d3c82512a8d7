// How long the event loop went without turning: a timer that fires as often as it can and keeps the
// longest gap between two of its events while `counting` says so (for the tests and benchmarks of a
// window that must stay alive during an operation). Header-only: the shared support library has no Qt.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QtGlobal>
#include <algorithm>
#include <functional>
#include <utility>

namespace axiora::test {

class GapMeter {
  public:
    explicit GapMeter(std::function<bool()> counting) : counting_(std::move(counting)) {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }
    qint64 longestGapMs() const { return longest_; }
    int ticksCounted() const { return ticks_; }

  private:
    void tick() {
        if (!counting_()) {
            since_.invalidate();
            return;
        }
        if (since_.isValid()) {
            longest_ = std::max(longest_, since_.elapsed());
            ++ticks_;
        }
        since_.start();
    }

    std::function<bool()> counting_;
    QTimer timer_;
    QElapsedTimer since_;
    qint64 longest_ = 0;
    int ticks_ = 0;
};

}  // namespace axiora::test
