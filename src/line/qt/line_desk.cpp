/*
 * Carries jobs from the window's thread to the owner's thread and their results back. With an
 * owner, a run method posts a wrapper that does the job and then queues done for the window;
 * without one, both run in place before the call returns. inFlight_ counts the calls handed over
 * and not yet run, plus held runs not yet released, so busy stays true between a job's end and its
 * effect in the window. awaitWindow blocks the line until the window answers or shutDown sets
 * closing.
 */
#include "line/qt/line_desk.h"

#include <QThread>
#include <utility>

#include "line/qt/window_calls.h"
#include "serial/line_owner.h"

namespace axiora {

namespace {

// The line's thread as a QThread: it has an event dispatcher, which the serial ports' notifiers need
// (QSerialPort's waits among them). Its start and end are seen by the owner through its own lock.
class QtLineThread final : public LineThread {
  public:
    void start(std::function<void()> loop) override {
        thread_.reset(QThread::create(std::move(loop)));
        thread_->setObjectName(QStringLiteral("line"));
        thread_->start();
    }
    void join() override {
        // A line that was never started has no thread to wait for.
        if (thread_ != nullptr) {
            thread_->wait();
        }
    }

  private:
    std::unique_ptr<QThread> thread_;
};

}  // namespace

LineDesk::LineDesk(bool threaded, QObject* parent)
    : QObject(parent),
      owner_(threaded ? std::make_unique<LineOwner>(std::make_unique<QtLineThread>()) : nullptr),
      window_(new WindowCalls(this)) {}

LineDesk::~LineDesk() {
    shutDown();
}

void LineDesk::run(std::function<void()> job, std::function<void()> done) {
    if (owner_ == nullptr) {
        job();
        if (done) {
            done();
        }
        return;
    }
    owner_->post([this, job = std::move(job), done = std::move(done)]() mutable {
        job();
        if (done) {
            toWindow(std::move(done));
        }
    });
}

void LineDesk::runHeld(std::function<void()> job, std::function<void(std::function<void()>)> done) {
    if (owner_ == nullptr) {
        job();
        done([] {});
        return;
    }
    owner_->post([this, job = std::move(job), done = std::move(done)]() mutable {
        job();
        // Added to the count toWindow raises for the call itself: from 0 it goes to 2, and it is
        // back at 0 only when done has run and the release has been called.
        ++inFlight_;  // until the window releases it
        toWindow([this, done = std::move(done)] {
            // Shared by every copy of the release: the line is let go once.
            done([desk = QPointer<LineDesk>(this), released = std::make_shared<bool>(false)] {
                // A box may close after the desk is gone; the QPointer is null then and the count
                // is left alone.
                if (desk != nullptr && !*released) {
                    *released = true;
                    --desk->inFlight_;
                }
            });
        });
    });
}

void LineDesk::runFirst(std::function<void()> job, std::function<void()> done) {
    if (owner_ == nullptr) {
        run(std::move(job), std::move(done));
        return;
    }
    owner_->postFirst([this, job = std::move(job), done = std::move(done)]() mutable {
        job();
        if (done) {
            toWindow(std::move(done));
        }
    });
}

bool LineDesk::runIfFree(std::function<void()> job, std::function<void()> done) {
    if (owner_ == nullptr) {
        run(std::move(job), std::move(done));
        return true;
    }
    // A held run counts here too, so an idle owner is not enough while its box is still open.
    if (inFlight_.load() > 0) {
        return false;  // the last sequence's results are still on their way to the window
    }
    return owner_->postIfFree([this, job = std::move(job), done = std::move(done)]() mutable {
        job();
        if (done) {
            toWindow(std::move(done));
        }
    });
}

bool LineDesk::onWindowThread() const {
    // QObject's thread() is the thread the desk was built on, which makes that one the window's
    // thread.
    return QThread::currentThread() == thread();
}

bool LineDesk::busy() const {
    return inFlight_.load() > 0 || (owner_ != nullptr && owner_->busy());
}

void LineDesk::toWindow(std::function<void()> call) {
    handOver(std::move(call), &WindowCalls::hand);
}

void LineDesk::toWindowAtFrame(std::function<void()> call) {
    handOver(std::move(call), &WindowCalls::handAtFrame);
}

void LineDesk::handOver(std::function<void()> call, void (WindowCalls::*hand)(std::function<void()>)) {
    if (QThread::currentThread() == thread()) {
        call();
        return;
    }
    // Raised before the call is queued; otherwise the window could run it and lower the count
    // first.
    ++inFlight_;  // the line counts as busy until the window has taken the call
    (window_->*hand)([this, call = std::move(call)] {
        call();
        --inFlight_;
    });
}

void LineDesk::takeEveryFrame(bool on) {
    window_->takeEveryFrame(on);
}

std::size_t LineDesk::awaitWindow(std::function<void(std::function<void(std::size_t)>)> start,
                                  std::size_t fallback) {
    struct Answer {
        bool given = false;
        std::size_t value = 0;
    };
    auto answer = std::make_shared<Answer>();
    if (QThread::currentThread() == thread()) {
        // Not on the owner's thread: the window answers at once (test doubles do).
        start([answer](std::size_t value) {
            answer->given = true;
            answer->value = value;
        });
        // Waiting here would block the very thread that has to answer, so an answer given after
        // start returns is not seen and the fallback stands.
        return answer->given ? answer->value : fallback;
    }
    const std::shared_ptr<Waits> waits = waits_;
    {
        // Once closing is set no question is handed to the window. If it is set just after this
        // check, the wait below sees it.
        const std::lock_guard lock(waits->mutex);
        if (waits->closing) {
            return fallback;
        }
    }
    toWindow([waits, answer, start = std::move(start)] {
        start([waits, answer](std::size_t value) {
            {
                const std::lock_guard lock(waits->mutex);
                answer->given = true;
                answer->value = value;
            }
            waits->answered.notify_all();
        });
    });
    std::unique_lock lock(waits->mutex);
    // The condition is tested before sleeping, so an answer given before the wait began is not
    // missed. An answer already given wins over closing.
    waits->answered.wait(lock, [&] { return answer->given || waits->closing; });
    return answer->given ? answer->value : fallback;
}

void LineDesk::shutDown() {
    {
        const std::lock_guard lock(waits_->mutex);
        // Set and announced before the owner is stopped: a sequence blocked in awaitWindow could
        // otherwise not end while this thread is the one that would have to answer it.
        waits_->closing = true;
    }
    waits_->answered.notify_all();
    if (owner_ != nullptr) {
        owner_->stop();
    }
}

}  // namespace axiora
