// The words a batch run ends with. A run that did not complete every item it planned says, item by
// item, why each failed (a NAK and its code, no reply, a request not written, a port that did not
// open), and lists the items done and those it never started; a cancelled run says the same after
// the report of the item it stopped in. The dialog and the command line show this one text.
#pragma once

#include <optional>
#include <string>

#include "transfer/batch_plan.h"

namespace axiora {

// Why one item did not complete, as its report line says it (for an item that completed: nothing).
std::optional<std::string> itemCause(const TransferOutcome& outcome);

// The final message of a run: the "completed" or "select" text, the report of a run that did not
// complete, or the cancel report. None after a refusal by mode (the refusal's own box says why the run
// stopped), nor after a cancel when `reportCancel` is false (the owner reports the stop itself).
std::optional<std::string> batchEndMessage(const BatchOutcome& outcome, bool reportCancel = true);

}  // namespace axiora
