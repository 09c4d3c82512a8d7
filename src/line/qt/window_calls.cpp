#include "line/qt/window_calls.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace axiora {

namespace {

constexpr double kUsualRefreshHz = 60.0;

int framePeriodMs() {
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    const double hz =
        screen != nullptr && screen->refreshRate() > 1.0 ? screen->refreshRate() : kUsualRefreshHz;
    return std::max(1, static_cast<int>(std::lround(1000.0 / hz)));
}

}  // namespace

WindowCalls::WindowCalls(QObject* parent) : QObject(parent) {
#if defined(Q_OS_UNIX)
    if (::pipe2(wake_, O_NONBLOCK | O_CLOEXEC) == 0) {
        notifier_ = new QSocketNotifier(wake_[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] {
            char drained[64];
            while (::read(wake_[0], drained, sizeof drained) > 0) {
            }
            runWaiting();
        });
    }
#endif
    frame_ = new QTimer(this);
    frame_->setTimerType(Qt::PreciseTimer);
    connect(frame_, &QTimer::timeout, this, &WindowCalls::runWaiting);
}

WindowCalls::~WindowCalls() {
#if defined(Q_OS_UNIX)
    for (int fd : wake_) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
#endif
}

void WindowCalls::hand(std::function<void()> call) {
    if (QThread::currentThread() == thread()) {
        call();
        return;
    }
    push(std::move(call), true);
}

void WindowCalls::handAtFrame(std::function<void()> call) {
    if (QThread::currentThread() == thread()) {
        call();
        return;
    }
    push(std::move(call), false);
}

void WindowCalls::push(std::function<void()> call, bool wake) {
    {
        const std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
        // Checked with the push: a call that finds the frames on is run by a frame or by the last off.
        wake = wake || framesWanted_ == 0;
    }
    if (wake) {
        wakeWindow();
    }
}

void WindowCalls::wakeWindow() {
    // A wake-up already on its way runs this call too: the window's thread takes every call waiting
    // once it no longer counts as pending.
    if (wakePending_.exchange(true)) {
        return;
    }
#if defined(Q_OS_UNIX)
    if (notifier_ != nullptr) {
        const char one = 1;
        // A full pipe already holds a wake-up: nothing is lost.
        [[maybe_unused]] const ssize_t written = ::write(wake_[1], &one, 1);
        return;
    }
#endif
    QMetaObject::invokeMethod(this, &WindowCalls::runWaiting, Qt::QueuedConnection);
}

void WindowCalls::takeEveryFrame(bool on) {
    bool last = false;
    {
        const std::lock_guard lock(mutex_);
        framesWanted_ = std::max(0, framesWanted_ + (on ? 1 : -1));
        last = framesWanted_ == 0;
    }
    if (!last) {
        if (!frame_->isActive()) {
            frame_->start(framePeriodMs());
        }
        return;
    }
    frame_->stop();
    runWaiting();
}

int WindowCalls::waiting() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(calls_.size());
}

void WindowCalls::runWaiting() {
    // Cleared before the queue is looked at: a call handed from now on wakes the window again.
    wakePending_.store(false);
    for (;;) {
        std::function<void()> call;
        {
            const std::lock_guard lock(mutex_);
            if (calls_.empty()) {
                return;
            }
            call = std::move(calls_.front());
            calls_.pop_front();
        }
        call();
    }
}

}  // namespace axiora
