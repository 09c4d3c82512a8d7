#include "app/enable_rules.h"

namespace axiora {
namespace {

bool isDataSetCommand(Command command) {
    switch (command) {
        case Command::XAxisParameter:
        case Command::YAxisParameter:
        case Command::XAxisPositionData:
        case Command::YAxisPositionData:
        case Command::SpeedData:
            return true;
        default:
            return false;
    }
}

bool isYAxisEditor(Command command) {
    return command == Command::YAxisParameter || command == Command::YAxisPositionData;
}

// The editors may open on an offline selection, or on an online one while monitoring does not run;
// a one-axis module has no Y editors. The online selection takes precedence over the offline one.
bool dataSetEnabled(Command command, const EnableInputs& inputs) {
    // With both selections in force, running monitoring closes the editors, because the offline
    // one is not consulted. With only an offline selection the monitoring flag plays no part here,
    // unlike in the file commands.
    if (inputs.onlineSelection) {
        if (inputs.monitoringActive) {
            return false;
        }
    } else if (!inputs.offlineSelection) {
        return false;
    }
    return !(inputs.oneAxisModule && isYAxisEditor(command));
}

}  // namespace

EnableInputs enableInputsOf(const ModelSelection& model, const MonitorState& monitor,
                            std::int32_t openEditor) {
    EnableInputs inputs;
    inputs.onlineSelection = model.onlineSelected;
    inputs.offlineSelection = model.offlineSelected;
    inputs.oneAxisModule = !model.twoAxes();
    inputs.monitoringActive = monitor.active;
    // This is a command id, or kNoEditorOpen, whose -1 equals no command and so places no check
    // mark.
    inputs.openEditor = openEditor;
    return inputs;
}

bool modelIsSet(const EnableInputs& inputs) {
    return inputs.onlineSelection || inputs.offlineSelection;
}

CommandUiState commandUiState(Command command, const EnableInputs& inputs) {
    const bool idle = !inputs.monitoringActive;
    if (isDataSetCommand(command)) {
        return {dataSetEnabled(command, inputs), static_cast<std::int32_t>(command) == inputs.openEditor};
    }
    switch (command) {
        case Command::FileOpen:
        case Command::FileSave:
        case Command::FileSaveAs:
        case Command::FilePrint:
            return {modelIsSet(inputs) && idle, false};
        case Command::CommItem:
        case Command::CompareWithModule:
            return {inputs.onlineSelection && idle, false};
        case Command::CommPort:
        case Command::OnlineModelSet:
        case Command::OfflineModelSet:
        case Command::AppAbout:
            return {idle, false};
        case Command::AppExit:
        case Command::ViewToolBar:
        case Command::ViewStatusBar:
        case Command::ViewTrend:
        case Command::ViewCommLog:
        case Command::StopAxes:  // refuses with the STP button's boxes when it cannot run
        case Command::NextPane:
        case Command::PrevPane:
            return {true, false};
        default:
            // The editing accelerators reach no handler of this program.
            return {false, false};
    }
}

}  // namespace axiora
