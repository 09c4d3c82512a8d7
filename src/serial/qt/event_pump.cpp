#include "serial/qt/event_pump.h"

#include "serial/qt/pumping_clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>

namespace axiora {
namespace {

// Running the loop costs little, but a reader asks for every byte: a few milliseconds apart is often
// enough.
constexpr qint64 kMinimumIntervalMs = 4;

bool enabled_ = false;
bool inputAllowed_ = false;
bool pumping_ = false;

// The timer starts out invalid, which lets the first pump through without an interval check.
QElapsedTimer& sinceLastPump() {
    static QElapsedTimer timer;
    return timer;
}

}  // namespace

void EventPump::setEnabled(bool enabled) {
    enabled_ = enabled;
}

bool EventPump::enabled() {
    return enabled_;
}

void EventPump::setUserInputAllowed(bool allowed) {
    inputAllowed_ = allowed;
}

bool EventPump::userInputAllowed() {
    return inputAllowed_;
}

void EventPump::pump() {
    if (!enabled_ || pumping_ || QCoreApplication::instance() == nullptr) {
        return;
    }
    // The line's own thread waits as long as its readers need: only the window's thread is kept alive.
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        return;
    }
    QElapsedTimer& since = sinceLastPump();
    if (since.isValid() && since.elapsed() < kMinimumIntervalMs) {
        return;
    }
    pumping_ = true;
    QCoreApplication::processEvents(inputAllowed_ ? QEventLoop::AllEvents
                                                  : QEventLoop::ExcludeUserInputEvents);
    pumping_ = false;
    since.start();
}

void PumpingClock::sleepMs(std::uint32_t ms) {
    // A wait of 25 ms sleeps 10, 10 and 5, pumping after each; a wait of 0 still pumps once.
    do {
        const std::uint32_t step = std::min(ms, EventPump::kSliceMs);
        inner_.sleepMs(step);
        ms -= step;
        EventPump::pump();
    } while (ms > 0);
}

}  // namespace axiora
