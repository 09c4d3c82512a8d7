// read ITEM... -o OUT.pls [--base IN.pls]: the batch Read of the items into the data set, which is
// saved only when every item completed (Ctrl+C stops the read and saves nothing).
#include "files.h"
#include "outcome_status.h"
#include "session.h"
#include "stop_between_steps.h"
#include "subcommands.h"
#include "transfer/batch_plan.h"

namespace axiora::cli {

int runRead(const Invocation& invocation, Console& console) {
    Session session(invocation.connection, console);
    AxisDataSet& data = session.records().data;
    if (invocation.base && !loadDocument(*invocation.base, data, session.messages())) {
        return kExitFailed;
    }
    if (!session.connect() || refuseUnavailable(invocation.items, session)) {
        return kExitFailed;
    }
    TransferEnvironment environment = session.transferEnvironment();
    // Ctrl+C stops the run after the exchange in flight, with the Cancel report.
    StopBetweenSteps stop;
    environment.cancel = &stop;
    ConsoleProgress progress(console);
    const BatchOutcome outcome = runBatch(
        Direction::Read, batchChecksOf(invocation.items, session.records().model), environment, progress);
    if (!batchCompleted(outcome)) {
        session.messages().showMessage(fillText(TextId::CliReadIncomplete, *invocation.output));
        return kExitFailed;
    }
    return saveDocument(*invocation.output, data, session.messages()) ? kExitDone : kExitFailed;
}

}  // namespace axiora::cli
