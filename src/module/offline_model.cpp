/*
 * Confirms a module chosen offline and resets the data set when the kind changes.
 * offlineOkDiscardsData must be asked before confirmOfflineModel, which overwrites the previous
 * kind it compares with; confirmDataSetReset puts the question to the user.
 */
#include "module/offline_model.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "data/module_images.h"
#include "resources/strings.h"

namespace axiora {

int offlineStartIndex(const ModelSelection& model) {
    const int kind = model.moduleKind;
    return kind >= 0 && kind < kOfflineModuleCount ? kind : kNoModuleIndex;
}

namespace {

// Narrows to the record's byte, so a negative index wraps: -1 becomes 255.
std::uint8_t moduleKindOf(int moduleIndex) {
    return static_cast<std::uint8_t>(moduleIndex);
}

void resetDataSet(AxisDataSet& data) {
    resetParameters(data);
    clearPositionTables(data);
    clearSpeedTable(data);
}

}  // namespace

// Resets a copy and compares the bytes, so a data set already at its reset values needs no
// question.
bool offlineOkDiscardsData(int moduleIndex, const SharedRecords& records) {
    if (moduleKindOf(moduleIndex) == records.model.previousOfflineKind) {
        return false;
    }
    AxisDataSet reset = records.data;
    resetDataSet(reset);
    const auto before = dataSetBytes(records.data);
    const auto after = dataSetBytes(reset);
    return !std::equal(before.begin(), before.end(), after.begin());
}

bool confirmDataSetReset(UserMessages& messages) {
    // Positions in the answer list below, so both must follow its order.
    constexpr std::size_t kOk = 0;
    constexpr std::size_t kCancel = 1;
    const UserQuestion question{
        std::string(text(TextId::AskResetDataSet)),
        {std::string(text(TextId::AnswerOk)), std::string(text(TextId::AnswerCancel))},
        kCancel};
    return messages.ask(question) == kOk;
}

OfflineOutcome confirmOfflineModel(int moduleIndex, SharedRecords& records) {
    ModelSelection& model = records.model;
    OfflineOutcome outcome;
    outcome.moduleKind = moduleKindOf(moduleIndex);
    model.moduleKind = outcome.moduleKind;

    // Confirming the same kind again keeps the data.
    if (model.moduleKind != model.previousOfflineKind) {
        resetDataSet(records.data);
        outcome.dataSetReset = true;
    }

    for (PanelControl control : kOfflineLockedControls) {
        outcome.panel.enable(control, false);
    }

    model.offlineSelected = true;
    // Updated after the comparison above, which needs the old kind.
    model.previousOfflineKind = model.moduleKind;
    return outcome;
}

}  // namespace axiora
