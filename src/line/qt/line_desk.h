// Where the window meets the line's owner. The window hands each exchange sequence to run(): the
// sequence runs on the owner's thread, and whatever it shows (texts, lamps, captions, message boxes,
// progress) reaches the widgets on the window's thread, by queued calls. A message box that a
// sequence shows midway is opened by the window without a nested event loop; the sequence waits for
// its answer. The window's thread never waits for the line.
//
// Built without a thread (tests on the virtual clock), the same calls run at once on the window's
// thread, as plain calls.
#pragma once

#include <QObject>
#include <QPointer>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>

namespace axiora {

class LineOwner;
class WindowCalls;

class LineDesk final : public QObject {
    Q_OBJECT

  public:
    // `threaded`: the sequences run on the owner's thread (the program); else on the window's thread.
    explicit LineDesk(bool threaded, QObject* parent = nullptr);
    ~LineDesk() override;

    bool threaded() const { return owner_ != nullptr; }
    // True on the window's thread (where, without an owner thread, the sequences run too).
    bool onWindowThread() const;

    // Runs `job` on the line after everything asked before it, then `done` on the window's thread.
    void run(std::function<void()> job, std::function<void()> done = {});
    // The same, but the line still counts as busy after `job` until `done` calls the release it is
    // given: a run whose end the window shows in a box is over once the box is closed.
    void runHeld(std::function<void()> job, std::function<void(std::function<void()>)> done);
    // The same, but ahead of every sequence still waiting (after the one in flight): for a stop.
    void runFirst(std::function<void()> job, std::function<void()> done = {});
    // The same, only when nothing runs or waits on the line; false (nothing runs) otherwise.
    bool runIfFree(std::function<void()> job, std::function<void()> done = {});
    // True while a sequence runs or waits on the line, or what it showed has not yet reached the
    // window.
    bool busy() const;

    // From a sequence: `call` runs on the window's thread later (at once where the sequence already
    // runs on it).
    void toWindow(std::function<void()> call);
    // The same for a call that only updates what the window shows: while the window takes its calls
    // once a frame (takeEveryFrame), it waits for the next frame rather than waking the window, so
    // that the sequence's next request is not held up; it still runs before every call handed after it.
    void toWindowAtFrame(std::function<void()> call);
    // On the window's thread: from on to off (a dialog's run), the calls handed to the window are
    // also taken once a frame of the screen. Nests.
    void takeEveryFrame(bool on);
    // From a sequence: `start` runs on the window's thread and is given the function that answers;
    // the sequence waits for the answer. `fallback` is the answer once the desk shuts down.
    std::size_t awaitWindow(std::function<void(std::function<void(std::size_t)>)> start,
                            std::size_t fallback);

    // Every wait for the window ends with its fallback, the running sequence is let end and the
    // waiting ones are dropped. Called before the window and what the sequences use go.
    void shutDown();

  private:
    // `call` given to the window by `hand` (at once or at the next frame), counted in flight until run.
    void handOver(std::function<void()> call, void (WindowCalls::*hand)(std::function<void()>));

    std::unique_ptr<LineOwner> owner_;
    WindowCalls* window_;           // what the sequences hand to the window's thread
    std::atomic<int> inFlight_{0};  // calls handed to the window and not yet run
    // Shared with the answers still to come, which may outlive the desk.
    struct Waits {
        std::mutex mutex;
        std::condition_variable answered;
        bool closing = false;
    };
    std::shared_ptr<Waits> waits_ = std::make_shared<Waits>();
};

}  // namespace axiora
