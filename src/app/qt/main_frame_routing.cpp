// The main window's routing: the menu, accelerator and toolbar actions tied to their handlers, and
// the command panel's buttons, the monitoring controls, the monitor's ticks and Stop Axes run as
// sequences on the line, with the panel held while a command or a monitoring sequence runs.
#include "app/qt/main_frame.h"

#include <QAction>
#include <QIcon>
#include <QStatusBar>
#include <optional>
#include <string>

#include "app/qt/command_panel_widget.h"
#include "app/qt/frame_commands.h"
#include "interfaces/command_panel.h"
#include "line/qt/line_desk.h"
#include "line/qt/posted_interfaces.h"
#include "module/command_handler.h"
#include "module/stop_axes.h"
#include "monitor/axis_monitor.h"
#include "resources/qt/qt_resources.h"
#include "resources/qt/qt_text.h"

namespace axiora {
namespace {

using CommandHandler = void (CMainFrame::*)();

// How long the status bar shows what Stop Axes did, before the pane's own text (a halted
// monitoring's cause, say) shows again.
constexpr int kStopReportMs = 15000;

}  // namespace

// The panel's buttons and controls, each to its handler.
void CMainFrame::buildCommandPanel() {
    panel_ = new CommandPanelWidget(this);
    connect(panel_, &CommandPanelWidget::commandButtonClicked, this, &CMainFrame::routePanelCommand);
    connect(panel_, &CommandPanelWidget::monitorButtonClicked, this, &CMainFrame::onMonitorButton);
    connect(panel_, &CommandPanelWidget::axisCheckClicked, this, &CMainFrame::onAxisCheckClicked);
    connect(panel_, &CommandPanelWidget::commandAxisClicked, this, &CMainFrame::onCommandAxisClicked);
}

void CMainFrame::buildActions() {
    struct Route {
        Command command;
        CommandHandler handler;
    };
    const Route routes[] = {
        {Command::FileOpen, &CMainFrame::onFileOpen},
        {Command::FileSave, &CMainFrame::onFileSave},
        {Command::FileSaveAs, &CMainFrame::onFileSaveAs},
        {Command::FilePrint, &CMainFrame::onFilePrint},
        {Command::AppExit, nullptr},
        {Command::ViewToolBar, nullptr},
        {Command::ViewStatusBar, nullptr},
        {Command::CommPort, &CMainFrame::onCommPort},
        {Command::ViewCommLog, &CMainFrame::onViewCommLog},
        {Command::CommItem, &CMainFrame::onCommItem},
        {Command::OnlineModelSet, &CMainFrame::onOnlineModelSet},
        {Command::OfflineModelSet, &CMainFrame::onOfflineModelSet},
        {Command::XAxisParameter, &CMainFrame::onXAxisParameter},
        {Command::YAxisParameter, &CMainFrame::onYAxisParameter},
        {Command::XAxisPositionData, &CMainFrame::onXAxisPositionData},
        {Command::YAxisPositionData, &CMainFrame::onYAxisPositionData},
        {Command::SpeedData, &CMainFrame::onSpeedData},
        {Command::AppAbout, &CMainFrame::onAppAbout},
        {Command::ViewTrend, &CMainFrame::onViewTrend},
        {Command::CompareWithModule, &CMainFrame::onCompareWithModule},
        {Command::StopAxes, &CMainFrame::onStopAxes},
    };
    for (const Route& route : routes) {
        const TextId textId = menuTextOf(route.command);
        auto* action = new QAction(menuItemText(textId), this);
        action->setObjectName(QString::number(static_cast<int>(route.command)));
        const QString shortcut = menuShortcutText(textId);
        if (!shortcut.isEmpty()) {
            action->setShortcut(QKeySequence(shortcut, QKeySequence::PortableText));
            // The keys act from every window of the program (the grid editors, the trend and the log
            // windows), not only the main one; a modal dialog still blocks them.
            action->setShortcutContext(Qt::ApplicationShortcut);
        }
        if (const char* icon = iconNameOf(route.command)) {
            action->setIcon(QIcon(iconPath(icon)));
        }
        action->setToolTip(menuPlainText(textId));
        action->setStatusTip(menuPlainText(textId));
        if (route.handler != nullptr) {
            const CommandHandler handler = route.handler;
            connect(action, &QAction::triggered, this, [this, handler] {
                (this->*handler)();
                refreshCommandStates();
                refreshModifiedMark();
            });
        }
        actions_.insert(static_cast<int>(route.command), action);
    }
    connect(commandAction(Command::AppExit), &QAction::triggered, this, &QWidget::close);

    // The Data Set items carry a check mark while their editor is open.
    for (Command command : {Command::XAxisParameter, Command::YAxisParameter, Command::XAxisPositionData,
                            Command::YAxisPositionData, Command::SpeedData}) {
        commandAction(command)->setCheckable(true);
    }

    // F6 and Shift+F6 move the focus to the next or the previous monitor pane.
    for (Command command : {Command::NextPane, Command::PrevPane}) {
        auto* action = new QAction(this);
        action->setObjectName(QString::number(static_cast<int>(command)));
        action->setShortcut(command == Command::NextPane ? QKeySequence(Qt::Key_F6)
                                                         : QKeySequence(Qt::SHIFT | Qt::Key_F6));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, &CMainFrame::focusNeighbourPane);
        addAction(action);
        actions_.insert(static_cast<int>(command), action);
    }
}

// Command panel routing: each command button runs its row of the command table with the values of
// the panel's fields, on the window's records, link, timer and monitoring.

void CMainFrame::routePanelCommand(PanelControl control) {
    const std::optional<CommandId> id = commandOfButton(control);
    if (!id) {
        return;
    }
    // The fields are read here, at the click; the command runs on the line with these values.
    const CommandArguments arguments = panelArguments(commandSpec(*id), panel_->fieldTexts());
    runOnLine(
        [this, command = *id, arguments] {
            const CommandContext context{records_, *link_, *lineMessages_, *lineTimer_, *axisMonitor_};
            runOperationCommand(command, arguments, context);
        },
        true);
}

void CMainFrame::runOnLine(std::function<void()> sequence, bool holdPanel) {
    if (holdPanel && panelHolds_++ == 0) {
        panel_->widget()->setEnabled(false);
    }
    auto seen = std::make_shared<EnableInputs>();
    line_->run(
        [this, sequence = std::move(sequence), seen] {
            sequence();
            *seen = enableInputsOf(records_.model, records_.monitor, kNoEditorOpen);
        },
        [this, seen, holdPanel] { afterLineSequence(*seen, holdPanel); });
}

void CMainFrame::afterLineSequence(const EnableInputs& seen, bool heldPanel) {
    lineInputs_ = seen;
    if (heldPanel && --panelHolds_ == 0) {
        panel_->widget()->setEnabled(true);
    }
    refreshCommandStates();
}

// Monitoring.

void CMainFrame::onMonitorButton() {
    runOnLine([this] { axisMonitor_->onMonitorButton(); }, true);
}

void CMainFrame::onAxisCheckClicked(Axis axis, bool checked) {
    runOnLine([this, axis, checked] { axisMonitor_->onAxisCheckClicked(axis, checked); }, false);
}

void CMainFrame::onCommandAxisClicked(Axis axis, bool checked) {
    runOnLine([this, axis, checked] { axisMonitor_->onCommandAxisClicked(axis, checked); }, false);
}

void CMainFrame::onMonitorTick(int timerId) {
    // The busy rule: a tick that falls due while another sequence runs (or waits) is skipped, never
    // sent inside it nor queued behind it.
    auto seen = std::make_shared<EnableInputs>();
    line_->runIfFree(
        [this, timerId, seen] {
            // A tick on its way when a sequence stopped the timer reads nothing.
            if (timerId != kMonitorTimerId || lineTimer_->running()) {
                axisMonitor_->onTimer(timerId);
            }
            *seen = enableInputsOf(records_.model, records_.monitor, kNoEditorOpen);
        },
        [this, seen] { afterLineSequence(*seen, false); });
}

// Stop Axes: put ahead of every sequence still waiting, it goes out right after the one in flight;
// the status bar then says how each monitored axis took it.
void CMainFrame::onStopAxes() {
    auto report = std::make_shared<std::string>();
    auto seen = std::make_shared<EnableInputs>();
    line_->runFirst(
        [this, report, seen] {
            const CommandContext context{records_, *link_, *lineMessages_, *lineTimer_, *axisMonitor_};
            *report = stopAxesReport(stopMonitoredAxes(context));
            *seen = enableInputsOf(records_.model, records_.monitor, kNoEditorOpen);
        },
        [this, report, seen] {
            if (!report->empty()) {
                statusBar()->showMessage(QString::fromStdString(*report), kStopReportMs);
            }
            afterLineSequence(*seen, false);
        });
}

}  // namespace axiora
