/*
 * Turns check states into a plan in kBatchItems order and runs it with one runItem call per item.
 * After each item, the NAK flag in the shared records and the item's end decide whether the run
 * goes on. A run that reaches the end of its plan shows one final message; one stopped early
 * returns its counts without it.
 */
#include "transfer/batch_plan.h"

#include <string>

#include "serial/reply_checks.h"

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
                      ProgressOwner& progress) {
    const std::vector<BatchItem> plan = planBatch(checks);
    BatchOutcome outcome;
    outcome.checked = static_cast<int>(plan.size());

    // Held by reference, so the test after each item sees a value set while that item ran.
    std::uint8_t& nakFlag = environment.records.nakFlag;
    nakFlag = kNakFlagClear;

    for (const BatchItem& step : plan) {
        progress.setProgressRange(0, step.rangeHighest);
        progress.setProgressPosition(0);
        ++outcome.ran;
        const TransferEnd end = runItem(direction, step.item, Variant::Batch, environment, progress);
        if (end == TransferEnd::Completed) {
            ++outcome.completed;
        } else {
            outcome.notCompleted.push_back(step.item);
        }
        // Tested after the item is counted, and even if it completed. With three items checked and
        // a NAK failing the second, checked is 3, ran 2, completed 1, and notCompleted holds the
        // second.
        if (nakFlag != kNakFlagClear) {
            outcome.stoppedByNak = true;
            return outcome;
        }
        // The next item would find the port as closed as this one did, and say so again.
        if (end == TransferEnd::PortNotOpened) {
            outcome.stoppedAtPort = true;
            return outcome;
        }
    }

    const BatchTexts texts = batchTexts(direction);
    std::string message;
    // The empty plan comes first: its notCompleted list is empty too and would otherwise be
    // reported as completed.
    if (plan.empty()) {
        outcome.finalMessage = texts.nothingSelected;
        message = text(texts.nothingSelected);
    } else if (outcome.notCompleted.empty()) {
        outcome.finalMessage = texts.completed;
        message = text(texts.completed);
    } else {
        outcome.finalMessage = texts.notCompleted;
        message = notCompletedMessage(direction, outcome.notCompleted);
    }
    environment.messages.showMessage(message);
    return outcome;
}

std::string notCompletedMessage(Direction direction, std::span<const TransferItem> items) {
    std::string names;
    for (const TransferItem item : items) {
        for (const BatchItem& row : kBatchItems) {
            if (row.item == item) {
                // The line break goes before each name but the first, so two items give two lines
                // with no trailing break.
                if (!names.empty()) {
                    names += '\n';
                }
                names += text(row.caption);
            }
        }
    }
    return fillText(batchTexts(direction).notCompleted, names);
}

}  // namespace axiora
