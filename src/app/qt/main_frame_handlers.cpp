// The main window's menu commands: the document's, the dialogs' and the editors' and windows' they
// open, and what a replaced data set means for the grid editors that are shown.
#include "app/qt/main_frame.h"

#include <QDir>
#include <QStatusBar>
#include <cstring>
#include <optional>
#include <string>

#include "app/qt/about_dialog.h"
#include "app/qt/command_panel_widget.h"
#include "app/qt/panel_state_view.h"
#include "app/qt/recent_files_menu.h"
#include "app/qt/status_panes.h"
#include "data/qt/motara_doc.h"
#include "data/qt/pls_file_dialogs.h"
#include "editors/out_of_range.h"
#include "editors/qt/compare_dialog.h"
#include "editors/qt/param_dialog.h"
#include "editors/qt/pos_data_dialog.h"
#include "editors/qt/speed_data_dialog.h"
#include "module/qt/module_search_panel.h"
#include "module/qt/offline_model_dialog.h"
#include "module/qt/online_model_dialog.h"
#include "monitor/qt/trend_window.h"
#include "platform/qt/port_search_source.h"
#include "printing/qt/print_command.h"
#include "resources/qt/qt_text.h"
#include "serial/qt/comm_log_window.h"
#include "serial/qt/comm_port_dialog.h"
#include "transfer/qt/comm_item_dialog.h"

namespace axiora {

// An open grid editor shows the data set as it was when it was filled; when a file or a batch read
// replaces the data set, the editor shows the new values, so that its O K cannot put the old ones
// back.
void CMainFrame::refillOpenGridEditors() {
    if (positionEditor_->isVisible()) {
        positionEditor_->fillFromTable();
    }
    if (speedEditor_->isVisible()) {
        speedEditor_->fillFromTable();
    }
}

void CMainFrame::refillGridEditorsChangedSince(const AxisDataSet& before) {
    const auto differs = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) != 0; };
    const Axis shown = positionEditor_->axis();
    if (positionEditor_->isVisible() && differs(before.steps(shown), records_.data.steps(shown))) {
        positionEditor_->fillFromTable();
    }
    if (speedEditor_->isVisible() && differs(before.speeds, records_.data.speeds)) {
        speedEditor_->fillFromTable();
    }
}

void CMainFrame::onDataSetLoaded() {
    if (const std::optional<std::string> report = outOfRangeReport(records_.data)) {
        messages_->showMessage(*report);
    }
    refillOpenGridEditors();
}

bool CMainFrame::maySetAsideWork() {
    const bool mayGoOn = positionEditor_->settleUnstoredEdits() && speedEditor_->settleUnstoredEdits() &&
                         document_->maySetAsideChanges();
    refreshModifiedMark();
    return mayGoOn;
}

void CMainFrame::refreshModifiedMark() {
    setWindowModified(document_->isModified());
}

void CMainFrame::requestDocumentOpen(const QString& path) {
    if (path.isEmpty() || !maySetAsideWork()) {
        return;
    }
    emit documentOpenRequested(path);
    onOpenDocumentFile(path);
    refreshModifiedMark();
}

void CMainFrame::requestDocumentOpen(const std::filesystem::path& path) {
    if (path.empty() || !maySetAsideWork()) {
        return;
    }
    emit documentOpenRequested(qtFromPath(path));
    document_->openDocumentFile(path);
    refreshModifiedMark();
}

// Menu commands.

void CMainFrame::onAppAbout() {
    CAboutDlg about(this);
    about.exec();
}

void CMainFrame::onViewCommLog() {
    if (commLog_ == nullptr) {
        return;
    }
    if (commLogWindow_ == nullptr) {
        commLogWindow_ = new CCommLogWnd(*commLog_, *messages_, this);
    }
    commLogWindow_->show();
    commLogWindow_->raise();
    commLogWindow_->activateWindow();
}

void CMainFrame::onCommPort() {
    DeviceMap devices = DeviceMap::fromProfile();
    CCommPortDlg dialog(this, records_.comm, records_.model, devices);
    auto* search = new CModuleSearchPanel(
        ModuleSearchSite{portSearch_->ports(devices), portSearch_->devicePorts(), clock_, line_,
                         [this, &dialog] { return portSearch_->ports(dialog.shownDevices()); }},
        &dialog);
    dialog.addPanel(search);
    connect(search, &CModuleSearchPanel::moduleChosen, &dialog, &CCommPortDlg::adoptDevice);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    records_.comm = dialog.shownSettings();
    dialog.shownDevices().saveToProfile();
    const std::optional<AccessPath> path = dialog.adoptedPath();
    if (path && *path != records_.model.accessPath) {
        // The Online Model Set starts on the path that answered; a selection made on the other path
        // no longer holds.
        records_.model.accessPath = *path;
        records_.model.onlineSelected = false;
    }
}

void CMainFrame::onOnlineModelSet() {
    COnlineModelDlg dialog(this, records_, linkEnvironment(), *panelView_, line_);
    dialog.exec();
}

void CMainFrame::onOfflineModelSet() {
    const AxisDataSet before = records_.data;
    const std::optional<OfflineOutcome> outcome =
        COfflineModelDlg::runModal(records_, *panelView_, *messages_, this);
    if (outcome && outcome->dataSetReset) {
        refillGridEditorsChangedSince(before);
    }
}

// The document's commands.
void CMainFrame::onFileOpen() {
    if (maySetAsideWork()) {
        document_->onFileOpen();
    }
}
void CMainFrame::onFileSave() {
    document_->onFileSave();
}
void CMainFrame::onFileSaveAs() {
    document_->onFileSaveAs();
}
void CMainFrame::onOpenDocumentFile(const QString& path) {
    document_->openDocumentFile(path);
}
void CMainFrame::onOpenRecentFile(const QString& path) {
    if (!maySetAsideWork()) {
        return;
    }
    if (document_->openDocumentFile(path) != FileResult::Done) {
        recentFiles_->forget(path);  // its message has said why
    }
    refreshCommandStates();
    refreshModifiedMark();
}

// The batch transfer and the parameter editors; the parameter editors mark themselves open while
// they run, which gives their menu item its check mark.
void CMainFrame::onCommItem() {
    // A batch read replaces items of the data set: a shown grid editor of such an item shows the values
    // read, so that its O K cannot put the old ones back.
    const AxisDataSet before = records_.data;
    CCommItemDlg dialog(transferEnvironment(), this, line_);
    connect(&dialog, &CCommItemDlg::dataSetChanged, this, [this, &before] {
        refillGridEditorsChangedSince(before);
        refreshModifiedMark();
    });
    dialog.exec();
}

// The document against the module: the values taken from the module change the data set as a batch
// read does.
void CMainFrame::onCompareWithModule() {
    const AxisDataSet before = records_.data;
    CCompareDlg dialog(transferEnvironment(), this, line_);
    connect(&dialog, &CCompareDlg::dataSetChanged, this, [this, &before] {
        refillGridEditorsChangedSince(before);
        refreshModifiedMark();
    });
    dialog.exec();
}

void CMainFrame::onViewTrend() {
    if (trendWindow_ == nullptr) {
        trendWindow_ = new CTrendWnd(*trendRing_, *messages_, this, trendRecording_.get());
    }
    trendWindow_->show();
    trendWindow_->raise();
    trendWindow_->activateWindow();
}

void CMainFrame::onXAxisParameter() {
    CAxisParamDlg::runForCommand(
        Command::XAxisParameter, transferEnvironment(), this,
        [this](std::int32_t command) { setOpenEditor(command); }, line_);
}

void CMainFrame::onYAxisParameter() {
    CAxisParamDlg::runForCommand(
        Command::YAxisParameter, transferEnvironment(), this,
        [this](std::int32_t command) { setOpenEditor(command); }, line_);
}

void CMainFrame::onXAxisPositionData() {
    positionEditor_->openForAxis(Axis::X);
}
void CMainFrame::onYAxisPositionData() {
    positionEditor_->openForAxis(Axis::Y);
}
void CMainFrame::onSpeedData() {
    speedEditor_->openEditor();
}

void CMainFrame::onFilePrint() {
    const QString pdf =
        printCommand_->run(this, records_, document_->printFileName().toStdString(), messages_);
    if (!pdf.isEmpty()) {
        statusBar()->showMessage(qtFillText(TextId::PrintPdfWritten, QDir::toNativeSeparators(pdf)));
    }
}

}  // namespace axiora
