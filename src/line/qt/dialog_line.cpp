/*
 * Brackets each sequence between start, which claims the dialog and narrows its input, and finish,
 * which undoes both before calling done. Only the sequence goes to the line, through the desk.
 * running_ is the gate for both run methods, and finish clears it before done, so done can begin
 * the next run.
 */
#include "line/qt/dialog_line.h"

#include <utility>

#include "widgets/qt/message_boxes.h"
#include "widgets/qt/operation_input.h"

namespace axiora {

// ownDesk_ is declared ahead of desk_, so it exists when the reference binds to it; messages_ and
// progress_ take desk_ and follow.
DialogLine::DialogLine(LineDesk* desk, UserMessages& messages, WidgetProgressOwner* progress)
    : ownDesk_(desk == nullptr ? std::make_unique<LineDesk>(false) : nullptr),
      desk_(desk != nullptr ? *desk : *ownDesk_),
      messages_(desk_, messages, dynamic_cast<QtUserMessages*>(&messages)),
      progress_(progress != nullptr ? std::make_unique<PostedProgressOwner>(desk_, *progress) : nullptr) {
    if (progress != nullptr) {
        progress->setPaintedByEventLoop(desk_.threaded());
    }
}

// Defined here because the header only declares OperationInput, and unique_ptr needs the full type
// to delete it.
DialogLine::~DialogLine() = default;

bool DialogLine::start(std::vector<QWidget*> allowed) {
    if (running_) {
        return false;
    }
    running_ = true;
    input_ = std::make_unique<OperationInput>(std::move(allowed));
    // The run's progress is taken once a frame; its end wakes the window.
    desk_.takeEveryFrame(true);
    return true;
}

void DialogLine::finish(const std::function<void()>& done) {
    desk_.takeEveryFrame(false);
    input_.reset();
    running_ = false;
    if (done) {
        done();
    }
}

void DialogLine::run(std::vector<QWidget*> allowed, std::function<void()> sequence,
                     std::function<void()> done) {
    if (!start(std::move(allowed))) {
        return;
    }
    desk_.run(std::move(sequence), [this, done = std::move(done)] { finish(done); });
}

void DialogLine::runToMessage(std::vector<QWidget*> allowed,
                              std::function<std::optional<std::string>()> sequence,
                              std::function<void()> done) {
    if (!start(std::move(allowed))) {
        return;
    }
    // Filled on the line and read by the window once the sequence has returned; both callbacks
    // keep it alive.
    auto closing = std::make_shared<std::optional<std::string>>();
    desk_.runHeld([closing, sequence = std::move(sequence)] { *closing = sequence(); },
                  [this, closing, done = std::move(done)](std::function<void()> release) mutable {
                      // release comes last, so a threaded line counts as busy until done has
                      // returned.
                      auto end = [this, release = std::move(release), done = std::move(done)] {
                          finish(done);
                          release();
                      };
                      if (!closing->has_value()) {
                          end();
                          return;
                      }
                      messages_.showThen(**closing, std::move(end));
                  });
}

}  // namespace axiora
