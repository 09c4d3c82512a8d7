/*
 * Queues calls under a mutex and runs them in order on the thread this object lives on. A caller
 * elsewhere pushes its call first and wakes that thread second, so a wake-up always finds the call
 * queued. One wake-up empties the whole queue, and later ones may find nothing.
 */
#include "line/qt/window_calls.h"

#include <QSocketNotifier>
#include <QThread>
#include <utility>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace axiora {

WindowCalls::WindowCalls(QObject* parent) : QObject(parent) {
#if defined(Q_OS_UNIX)
    if (::pipe2(wake_, O_NONBLOCK | O_CLOEXEC) == 0) {
        notifier_ = new QSocketNotifier(wake_[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] {
            char drained[64];
            // Drain before running: a byte written for a call queued during runWaiting then stays
            // in the pipe and wakes the thread again. O_NONBLOCK ends this loop once the pipe is
            // empty.
            while (::read(wake_[0], drained, sizeof drained) > 0) {
            }
            runWaiting();
        });
    }
#endif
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
    {
        const std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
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

int WindowCalls::waiting() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(calls_.size());
}

void WindowCalls::runWaiting() {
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
        // Run with the mutex released, so the call may itself use waiting() without deadlock.
        call();
    }
}

}  // namespace axiora
