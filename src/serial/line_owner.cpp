#include "serial/line_owner.h"

#include <utility>

namespace axiora {

LineOwner::LineOwner() : thread_([this] { run(); }) {}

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
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    free_.notify_all();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) {
        thread_.join();
    }
}

bool LineOwner::onOwnerThread() const {
    return std::this_thread::get_id() == thread_.get_id();
}

void LineOwner::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) {
            break;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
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
    free_.notify_all();
}

}  // namespace axiora
