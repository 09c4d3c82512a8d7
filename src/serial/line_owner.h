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
#include <mutex>
#include <thread>

namespace axiora {

class LineOwner {
  public:
    using Job = std::function<void()>;

    LineOwner();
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
    std::thread thread_;
};

}  // namespace axiora
