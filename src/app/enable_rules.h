// The commands of the menu, the accelerators and the toolbar, and the rules that decide which of
// them the user may run. The rules read only the model selection, the monitoring flag and the open
// editor marker, so they are pure functions that the windows evaluate whenever one of those changes.
#pragma once

#include <cstdint>

#include "records/model_selection.h"
#include "records/monitor_state.h"

namespace axiora {

// Command ids as the menu, the accelerators and the toolbar send them.
enum class Command : std::int32_t {
    FileNew = 57600,
    FileOpen = 57601,
    FileSave = 57603,
    FileSaveAs = 57604,
    FilePrint = 57607,
    EditCopy = 57634,
    EditCut = 57635,
    EditPaste = 57637,
    EditUndo = 57643,
    AppAbout = 57664,
    AppExit = 57665,
    NextPane = 57680,
    PrevPane = 57681,
    ViewToolBar = 59392,
    ViewStatusBar = 59393,
    CommPort = 32771,
    OnlineModelSet = 32773,
    XAxisParameter = 32775,
    YAxisParameter = 32776,
    XAxisPositionData = 32777,
    YAxisPositionData = 32778,
    SpeedData = 32779,
    OfflineModelSet = 32790,
    CommItem = 32792,
    ViewTrend = 32800,
    CompareWithModule = 32801,
    ViewCommLog = 32802,
    StopAxes = 32803,
};

// The open editor marker when no Data Set editor is open.
inline constexpr std::int32_t kNoEditorOpen = -1;

// The three inputs of the rules, plus the marker that places the Data Set check mark.
struct EnableInputs {
    bool onlineSelection = false;   // an online model selection is in force
    bool offlineSelection = false;  // an offline model selection is in force
    bool oneAxisModule = true;      // module kind "Pulse 1"
    bool monitoringActive = false;  // from the first "Mon On" until "Mon Off"
    std::int32_t openEditor = kNoEditorOpen;
};

EnableInputs enableInputsOf(const ModelSelection& model, const MonitorState& monitor,
                            std::int32_t openEditor);

struct CommandUiState {
    bool enabled = false;
    bool checked = false;
    bool operator==(const CommandUiState&) const = default;
};

// An online or an offline selection is in force.
bool modelIsSet(const EnableInputs& inputs);

// Whether the command may run and whether its menu item carries a check mark. The View items' check
// marks follow their bars and are the window's business; here they are only always enabled.
CommandUiState commandUiState(Command command, const EnableInputs& inputs);

}  // namespace axiora
