#include "line/qt/dialog_line.h"

#include <utility>

#include "widgets/qt/message_boxes.h"
#include "widgets/qt/operation_input.h"

namespace axiora {

DialogLine::DialogLine(LineDesk* desk, UserMessages& messages, ProgressOwner* progress)
    : ownDesk_(desk == nullptr ? std::make_unique<LineDesk>(false) : nullptr),
      desk_(desk != nullptr ? *desk : *ownDesk_),
      messages_(desk_, messages, dynamic_cast<QtUserMessages*>(&messages)),
      progress_(progress != nullptr ? std::make_unique<PostedProgressOwner>(desk_, *progress) : nullptr) {}

DialogLine::~DialogLine() = default;

void DialogLine::run(std::vector<QWidget*> allowed, std::function<void()> sequence,
                     std::function<void()> done) {
    if (running_) {
        return;
    }
    running_ = true;
    input_ = std::make_unique<OperationInput>(std::move(allowed));
    desk_.run(std::move(sequence), [this, done = std::move(done)] {
        input_.reset();
        running_ = false;
        if (done) {
            done();
        }
    });
}

}  // namespace axiora
