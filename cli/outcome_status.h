// The exit status of a command-line operation, taken from the value its run returned and never from
// what it showed: the boxes are for the user, the status is for the script.
#pragma once

#include "module/command_outcome.h"
#include "subcommands.h"
#include "transfer/batch_plan.h"

namespace axiora::cli {

// A press completed only when the module accepted the command; a refusal, a press before monitoring
// and a failed exchange did not.
inline int exitStatusOf(const CommandOutcome& outcome) {
    return outcome.sent() ? kExitDone : kExitFailed;
}

// A batch completed only when it ran every item it planned and each of them completed.
inline bool batchCompleted(const BatchOutcome& outcome) {
    if (static_cast<int>(outcome.items.size()) != outcome.checked) {
        return false;
    }
    for (const TransferOutcome& item : outcome.items) {
        if (!item.completed()) {
            return false;
        }
    }
    return true;
}

}  // namespace axiora::cli
