// write IN.pls ITEM... [--verify]: the batch Transmit of the items of the file; with --verify every
// item is read back afterwards and its module image compared with the one sent.
#include "files.h"
#include "outcome_status.h"
#include "session.h"
#include "stop_between_steps.h"
#include "subcommands.h"
#include "transfer/batch_plan.h"
#include "transfer/item_verify.h"

namespace axiora::cli {

int runWrite(const Invocation& invocation, Console& console) {
    Session session(invocation.connection, console);
    AxisDataSet& data = session.records().data;
    if (!loadDocument(invocation.operands.front(), data, session.messages())) {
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
    const BatchChecks checks = batchChecksOf(invocation.items, session.records().model);
    const BatchOutcome outcome = runBatch(Direction::Write, checks, environment, progress);
    if (!batchCompleted(outcome)) {
        session.messages().showMessage(std::string(text(TextId::CliWriteIncomplete)));
        return kExitFailed;
    }
    if (!invocation.verify) {
        return kExitDone;
    }

    bool same = true;
    for (const BatchItem& step : planBatch(checks)) {
        const VerifyOutcome verified = verifyItem(step.item, environment, progress);
        if (!verified.readCompleted) {
            return kExitFailed;
        }
        if (verified.firstDifference) {
            session.messages().showMessage(
                fillTexts(TextId::CliVerifyDifference,
                          {itemName(step.item), std::to_string(*verified.firstDifference)}));
            same = false;
        }
    }
    if (!same) {
        return kExitFailed;
    }
    session.messages().showMessage(std::string(text(TextId::CliVerified)));
    return kExitDone;
}

}  // namespace axiora::cli
