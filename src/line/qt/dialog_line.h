// A dialog's exchange sequences (a transfer, a batch, a comparison, a detection, a search) on the
// line's owner. What they show reaches the dialog on the window's thread: their message boxes (which
// the sequence waits for) and their progress bar and status line. While one runs the dialog takes
// no input but its Cancel; a close request is refused, so the dialog outlives the sequence.
//
// Without the window's line (a dialog built on its own, tests on the virtual clock) the sequences
// run at once on the window's thread, as plain calls.
#pragma once

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "line/qt/line_desk.h"
#include "line/qt/posted_interfaces.h"
#include "transfer/transfer_items.h"
#include "widgets/qt/widget_progress_owner.h"

class QWidget;

namespace axiora {

class OperationInput;

class DialogLine {
  public:
    // `desk`: the window's line, or null. `messages` and `progress` (null: none) are the dialog's; the
    // progress is painted by the window's event loop alone where the line has a thread of its own.
    DialogLine(LineDesk* desk, UserMessages& messages, WidgetProgressOwner* progress);
    ~DialogLine();
    DialogLine(const DialogLine&) = delete;
    DialogLine& operator=(const DialogLine&) = delete;

    // What a sequence on the line writes to: carried to the dialog on the window's thread.
    UserMessages& messages() { return messages_; }
    ProgressOwner& progress() { return *progress_; }
    // `from` with its messages carried to the dialog.
    TransferEnvironment onLine(const TransferEnvironment& from) {
        return TransferEnvironment{from.records, from.ports,  from.clock,
                                   messages_,    from.cancel, from.reportCancel};
    }

    LineDesk& desk() { return desk_; }

    // True from run() until its `done` has run.
    bool running() const { return running_; }

    // Runs `sequence` on the line, with input only for `allowed` (the Cancel button) meanwhile, then
    // `done` on the window's thread. A run asked while one runs does nothing.
    void run(std::vector<QWidget*> allowed, std::function<void()> sequence, std::function<void()> done = {});
    // The same for a sequence whose last act is a message: `sequence` gives its text (none: no message)
    // instead of showing it, the dialog shows it once the run's results have reached it, and `done`
    // follows its close. The line need not wait for the box, nor the window for the line after it.
    void runToMessage(std::vector<QWidget*> allowed, std::function<std::optional<std::string>()> sequence,
                      std::function<void()> done = {});

  private:
    bool start(std::vector<QWidget*> allowed);
    void finish(const std::function<void()>& done);

    std::unique_ptr<LineDesk> ownDesk_;  // when the dialog has no window's line
    LineDesk& desk_;
    PostedMessages messages_;
    std::unique_ptr<PostedProgressOwner> progress_;
    std::unique_ptr<OperationInput> input_;
    bool running_ = false;
};

}  // namespace axiora
