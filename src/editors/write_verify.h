// "Verify after write" of the batch dialog: once a Transmit has written every checked item, each is
// read back from the module (as `axiora-cli write --verify` reads it) and compared with the data set
// it was packed from; the values that differ are listed in the editors' words. The data set is
// never changed by it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editors/data_set_differences.h"
#include "interfaces/progress_owner.h"
#include "transfer/batch_plan.h"
#include "transfer/transfer_items.h"

namespace axiora {

struct WriteVerifyReport {
    // Every item was read back. False: a read failed (or was cancelled) and has shown its message;
    // the items after it were not read.
    bool readBack = false;
    std::vector<ValueDifference> differences;  // in item order

    bool matches() const { return readBack && differences.empty(); }
};

// Reads back the items of `checks` in the batch's order and lists where the module differs.
WriteVerifyReport verifyWrittenItems(const BatchChecks& checks, TransferEnvironment& environment,
                                     ProgressOwner& progress);

// What the dialog says: "Verified: the module holds the data written", or the differences, at most
// `mostLines` of them, one a line. None after a read that did not complete (it has said why).
std::optional<std::string> writeVerifyMessage(const WriteVerifyReport& report, std::size_t mostLines = 20);

}  // namespace axiora
