/*
 * Runs queued jobs one after another on a single thread. Callers put jobs into a deque under one
 * mutex and signal wake_; the loop in run() takes the front job, releases the mutex while it
 * executes, and signals free_ once the queue is empty. stop() sets a flag that the loop checks
 * before each job.
 */
#include "serial/line_owner.h"

#include <utility>

namespace axiora {

namespace {

class StandardThread final : public LineThread {
  public:
    void start(std::function<void()> loop) override { thread_ = std::thread(std::move(loop)); }
    void join() override {
        if (thread_.joinable()) {
            thread_.join();
        }
    }

  private:
    std::thread thread_;
};

}  // namespace

LineOwner::LineOwner() : LineOwner(std::make_unique<StandardThread>()) {}

LineOwner::LineOwner(std::unique_ptr<LineThread> thread) : thread_(std::move(thread)) {
    // The loop notes its thread before the first job can be asked for.
    thread_->start([this] { run(); });
    std::unique_lock lock(mutex_);
    // stop() and onOwnerThread() compare against ownerId_, so construction ends only after run()
    // has set it. A LineThread that does not start the loop by itself would block here.
    free_.wait(lock, [this] { return ownerId_ != std::thread::id(); });
}

LineOwner::~LineOwner() {
    stop();
}

bool LineOwner::post(Job job) {
    {
        const std::lock_guard lock(mutex_);
        if (stopping_) {
            return false;
        }
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

bool LineOwner::postIfFree(Job job) {
    {
        const std::lock_guard lock(mutex_);
        // The running job has already left jobs_, so an empty queue alone does not mean the line
        // is free.
        if (stopping_ || running_ || !jobs_.empty()) {
            return false;
        }
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

bool LineOwner::busy() const {
    const std::lock_guard lock(mutex_);
    return running_ || !jobs_.empty();
}

void LineOwner::waitUntilFree() {
    std::unique_lock lock(mutex_);
    free_.wait(lock, [this] { return stopping_ || (!running_ && jobs_.empty()); });
}

void LineOwner::stop() {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    jobs_.clear();
    wake_.notify_all();
    free_.notify_all();
    // A job that calls stop() would wait here for its own end, so it returns with the thread not
    // yet joined; a later stop() from another thread, such as the destructor's, does the join.
    if (joined_ || std::this_thread::get_id() == ownerId_) {
        return;
    }
    // The loop's end is seen through the owner's own lock, whatever thread carried it.
    free_.wait(lock, [this] { return ended_; });
    joined_ = true;
    lock.unlock();
    thread_->join();
}

bool LineOwner::onOwnerThread() const {
    const std::lock_guard lock(mutex_);
    return std::this_thread::get_id() == ownerId_;
}

void LineOwner::run() {
    std::unique_lock lock(mutex_);
    ownerId_ = std::this_thread::get_id();
    free_.notify_all();
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) {
            break;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        // The mutex is free during the job, so the job itself may call post() or busy().
        lock.unlock();
        job();
        job = nullptr;  // what the job holds goes before the owner counts as free
        lock.lock();
        running_ = false;
        if (jobs_.empty()) {
            free_.notify_all();
        }
    }
    running_ = false;
    ended_ = true;
    free_.notify_all();
}

}  // namespace axiora
