// Calls handed from another thread to the window's thread, in order. The calls wait in a queue
// guarded by a standard mutex, and the window's thread is woken through a pipe it watches (on POSIX;
// elsewhere by a queued call): both are hand-overs the thread sanitizer can follow, where Qt's own
// event queue (guarded by futexes it cannot see) would look like a race on everything handed over.
#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <mutex>

class QSocketNotifier;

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
    // The calls handed over and not yet run.
    int waiting() const;

  private:
    void runWaiting();

    mutable std::mutex mutex_;
    std::deque<std::function<void()>> calls_;
    int wake_[2] = {-1, -1};  // the pipe's read and write ends (POSIX)
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace axiora
