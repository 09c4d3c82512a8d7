// Calls handed from another thread to the window's thread, in order. The calls wait in a queue
// guarded by a standard mutex, and the window's thread is woken through a pipe it watches (on POSIX;
// elsewhere by a queued call): both are hand-overs the thread sanitizer can follow, where Qt's own
// event queue (guarded by futexes it cannot see) would look like a race on everything handed over.
//
// A wake-up costs the handing thread a system call and the window's a turn of its loop, so a call
// handed while an earlier wake-up is still on its way adds none; and calls that only update what is
// shown (a transfer's progress) can wait for the next frame of the screen instead of waking the
// window at all, while the window takes its calls once a frame.
#pragma once

#include <QObject>
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

class QSocketNotifier;
class QTimer;

namespace axiora {

class WindowCalls final : public QObject {
    Q_OBJECT

  public:
    // The calls run on the thread `parent` lives on (the window's), or on the constructing thread.
    explicit WindowCalls(QObject* parent = nullptr);
    ~WindowCalls() override;

    // From any thread: `call` runs on the window's thread after every call handed over before it; at
    // once when already on the window's thread.
    void hand(std::function<void()> call);
    // The same, but while the window takes its calls once a frame (takeEveryFrame) the window's
    // thread is not woken for it: it runs at the next frame, or with the next call that wakes it.
    void handAtFrame(std::function<void()> call);
    // On the window's thread: from on to off the calls handed over are also run once a frame of the
    // screen. Nests; the last off runs what waits at once.
    void takeEveryFrame(bool on);
    // The calls handed over and not yet run.
    int waiting() const;

  private:
    void push(std::function<void()> call, bool wake);
    void wakeWindow();
    void runWaiting();

    mutable std::mutex mutex_;
    std::deque<std::function<void()>> calls_;
    int framesWanted_ = 0;                  // takeEveryFrame's nesting (guarded by mutex_)
    std::atomic<bool> wakePending_{false};  // a wake-up is on its way to the window's thread
    int wake_[2] = {-1, -1};                // the pipe's read and write ends (POSIX)
    QSocketNotifier* notifier_ = nullptr;
    QTimer* frame_ = nullptr;
};

}  // namespace axiora
