#include "transfer/batch_plan.h"

#include <optional>
#include <string>

#include "transfer/batch_report.h"

namespace axiora {

bool itemAvailable(TransferItem item, const ModelSelection& model) {
    const bool yItem = item == TransferItem::YParameters || item == TransferItem::YPositions;
    return !yItem || model.twoAxes();
}

BatchChecks openingChecks() {
    BatchChecks checks = clearAllChecks();
    checkOf(checks, TransferItem::XParameters) = kChecked;
    return checks;
}

BatchChecks selectAllChecks(const ModelSelection& model) {
    BatchChecks checks = clearAllChecks();
    for (const BatchItem& row : kBatchItems) {
        if (itemAvailable(row.item, model)) {
            checkOf(checks, row.item) = kChecked;
        }
    }
    return checks;
}

BatchChecks clearAllChecks() {
    // The empty braces set each state to 0, which is not kChecked.
    return BatchChecks{};
}

std::vector<BatchItem> planBatch(const BatchChecks& checks) {
    std::vector<BatchItem> plan;
    for (const BatchItem& row : kBatchItems) {
        // A state such as 2 is left out just like 0. The model is not consulted here;
        // selectAllChecks does that.
        if (checkOf(checks, row.item) == kChecked) {
            plan.push_back(row);
        }
    }
    return plan;
}

BatchOutcome runBatch(Direction direction, const BatchChecks& checks, TransferEnvironment& environment,
                      ProgressOwner& progress, BatchEnd closing) {
    const std::vector<BatchItem> plan = planBatch(checks);
    BatchOutcome outcome;
    outcome.direction = direction;
    outcome.checked = static_cast<int>(plan.size());
    for (const BatchItem& step : plan) {
        outcome.planned.push_back(step.item);
    }

    // A Read unpacks each item as it completes; a cancelled one takes them all back.
    std::optional<AxisDataSet> before;
    if (direction == Direction::Read) {
        before = environment.records.data;
    }
    // The run's own report names the item a cancel stopped in, with the rest of the run.
    TransferEnvironment itemEnvironment = environment;
    itemEnvironment.reportCancel = false;

    const auto finish = [&]() -> BatchOutcome& {
        if (const auto message = batchEndMessage(outcome, environment.reportCancel)) {
            if (!outcome.cancelled) {
                outcome.finalMessage = plan.empty()                   ? batchTexts(direction).nothingSelected
                                       : outcome.notCompleted.empty() ? batchTexts(direction).completed
                                                                      : batchTexts(direction).notCompleted;
            }
            outcome.endText = *message;
            if (closing == BatchEnd::Shown) {
                environment.messages.showMessage(*message);
            }
        }
        return outcome;
    };

    for (const BatchItem& step : plan) {
        progress.setProgressRange(0, step.rangeHighest);
        progress.setProgressPosition(0);
        ++outcome.ran;
        const TransferOutcome end = runItem(direction, step.item, Variant::Batch, itemEnvironment, progress);
        outcome.items.push_back(end);
        if (end.completed()) {
            ++outcome.completed;
        } else {
            outcome.notCompleted.push_back(step.item);
        }
        // A cancel asked for while the item's last exchange failed stops the run too: the next item
        // would open its port only to report the stop.
        if (end.end == TransferEnd::Cancelled || (!end.completed() && cancelRequested(environment.cancel))) {
            outcome.cancelled = true;
            if (before) {
                environment.records.data = *before;
                outcome.completed = 0;
            }
            return finish();
        }
        if (end.refusedByMode()) {
            outcome.stoppedByNak = true;
            return outcome;
        }
        // The next item would find the port as closed as this one did, and say so again.
        if (end.end == TransferEnd::PortNotOpened) {
            outcome.stoppedAtPort = true;
            return finish();
        }
    }
    return finish();
}

TextId batchCaption(TransferItem item) {
    for (const BatchItem& row : kBatchItems) {
        if (row.item == item) {
            return row.caption;
        }
    }
    return kBatchItems.back().caption;
}

}  // namespace axiora
