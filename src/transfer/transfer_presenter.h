// Turns a transfer's outcome into the message its owner shows, from the message table of the item's
// kind: the completion text, the failure of the exchange it ended at (after the reader's time-out
// box, when the reader reached its limit), the mode message of a NAK, the no-communication message,
// or the report of a cancel. The windows and the command line show these texts as their boxes.
#pragma once

#include <string>
#include <vector>

#include "interfaces/user_messages.h"
#include "transfer/transfer_outcome.h"

namespace axiora {

// The messages in the order they are shown (none for an outcome the table leaves silent).
// `reportCancel` false: the owner reports a stop itself, so a cancelled transfer has none.
std::vector<std::string> transferMessages(const TransferOutcome& outcome, bool reportCancel = true);

// The report of a cancelled transfer: its item and the blocks it moved, and what the module holds now.
std::string cancelReport(const TransferOutcome& outcome);

// Where a transfer's outcome goes as it ends (before its bar and status line are reset).
class TransferPresenter {
  public:
    virtual ~TransferPresenter() = default;
    virtual void transferEnded(const TransferOutcome& outcome) = 0;
};

// The presenter of every face: the messages as plain boxes.
class MessageBoxPresenter final : public TransferPresenter {
  public:
    MessageBoxPresenter(UserMessages& messages, bool reportCancel)
        : messages_(messages), reportCancel_(reportCancel) {}
    void transferEnded(const TransferOutcome& outcome) override;

  private:
    UserMessages& messages_;
    bool reportCancel_;
};

}  // namespace axiora
