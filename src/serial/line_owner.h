// The one owner of the serial line: every exchange sequence of the program (detection, Find Module,
// the monitor ticks, the operation commands, the transfers, Compare with Module) runs as a job here,
// one at a time and in the order asked, on a thread of its own. The window never waits for a job: it
// posts one and hears of its end by a call back onto its own thread.
//
// A job waits on the line as long as its readers need; a second sequence never runs inside it. The
// monitor tick uses postIfFree, so a tick that falls due while another sequence runs (or waits to
// run) is skipped rather than queued behind it, and a command pressed during a tick goes out right
// after the exchange in flight.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace axiora {

// The thread the owner's loop runs on: a standard thread unless a face needs another (the windows
// give it one that can host their serial ports' notifiers).
class LineThread {
  public:
    virtual ~LineThread() = default;
    // Starts the thread running `loop`; called once.
    virtual void start(std::function<void()> loop) = 0;
    // Waits until the thread has ended (its loop has returned).
    virtual void join() = 0;
};

class LineOwner {
  public:
    using Job = std::function<void()>;

    // The jobs run on a standard thread of the owner's own.
    LineOwner();
    // The jobs run on `thread`.
    explicit LineOwner(std::unique_ptr<LineThread> thread);
    // Lets the running job end and drops the jobs still waiting.
    ~LineOwner();
    LineOwner(const LineOwner&) = delete;
    LineOwner& operator=(const LineOwner&) = delete;

    // Queues `job` behind everything asked before it. False once the owner has stopped.
    bool post(Job job);
    // Queues `job` only when nothing runs or waits; false (the job is dropped) otherwise.
    bool postIfFree(Job job);
    // True while a job runs or waits to run.
    bool busy() const;
    // Blocks until nothing runs or waits (for the command line and for tests; never the window).
    void waitUntilFree();
    // Lets the running job end, drops the waiting ones and ends the thread; later posts are refused.
    void stop();
    // True on the owner's own thread (inside a job).
    bool onOwnerThread() const;

  private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable free_;
    std::deque<Job> jobs_;
    bool running_ = false;  // a job is being run
    bool stopping_ = false;
    bool ended_ = false;  // the loop has returned
    bool joined_ = false;
    std::thread::id ownerId_;
    std::unique_ptr<LineThread> thread_;
};

}  // namespace axiora
