#include "editors/write_verify.h"

#include <array>

#include "transfer/item_verify.h"

namespace axiora {

WriteVerifyReport verifyWrittenItems(const BatchChecks& checks, TransferEnvironment& environment,
                                     ProgressOwner& progress) {
    WriteVerifyReport report;
    for (const BatchItem& step : planBatch(checks)) {
        const VerifyOutcome outcome = verifyItem(step.item, environment, progress);
        if (!outcome.readCompleted) {
            return report;
        }
        if (outcome.firstDifference) {
            AxisDataSet module = environment.records.data;
            unpackItemImage(step.item, outcome.received, module);
            const std::array<TransferItem, 1> item{step.item};
            std::vector<ValueDifference> found = listDifferences(environment.records.data, module, item);
            report.differences.insert(report.differences.end(), found.begin(), found.end());
        }
    }
    report.readBack = true;
    return report;
}

std::optional<std::string> writeVerifyMessage(const WriteVerifyReport& report, std::size_t mostLines) {
    if (!report.readBack) {
        return std::nullopt;
    }
    if (report.differences.empty()) {
        return std::string(text(TextId::CliVerified));
    }
    std::string message = fillText(TextId::VerifyDifferences, std::to_string(report.differences.size()));
    for (std::size_t i = 0; i < report.differences.size() && i < mostLines; ++i) {
        const ValueDifference& d = report.differences[i];
        message += '\n';
        message += fillTexts(TextId::VerifyDifferenceLine,
                             {itemCaption(d.item), differencePlace(d), d.documentValue, d.moduleValue});
    }
    if (report.differences.size() > mostLines) {
        message += '\n';
        message +=
            fillText(TextId::VerifyMoreDifferences, std::to_string(report.differences.size() - mostLines));
    }
    return message;
}

}  // namespace axiora
