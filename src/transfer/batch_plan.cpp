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
    return BatchChecks{};
}

std::vector<BatchItem> planBatch(const BatchChecks& checks) {
    std::vector<BatchItem> plan;
    for (const BatchItem& row : kBatchItems) {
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

    std::uint8_t& nakFlag = environment.records.nakFlag;
    nakFlag = kNakFlagClear;

    for (const BatchItem& step : plan) {
        progress.setProgressRange(0, step.rangeHighest);
        progress.setProgressPosition(0);
        ++outcome.ran;
        const bool done = direction == Direction::Write
                              ? transmitItem(step.item, Variant::Batch, environment, progress)
                              : receiveItem(step.item, Variant::Batch, environment, progress);
        if (done) {
            ++outcome.completed;
        }
        if (nakFlag != kNakFlagClear) {
            outcome.stoppedByNak = true;
            return outcome;
        }
    }

    const BatchTexts texts = batchTexts(direction);
    if (plan.empty()) {
        outcome.finalMessage = texts.nothingSelected;
    } else if (outcome.completed == outcome.checked) {
        outcome.finalMessage = texts.completed;
    }
    if (outcome.finalMessage) {
        environment.messages.showMessage(std::string(text(*outcome.finalMessage)));
    }
    return outcome;
}

}  // namespace axiora
