#include "app/qt/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "app/qt/about_dialog.h"
#include "app/qt/command_panel_widget.h"
#include "app/qt/frame_commands.h"
#include "app/qt/item_view_keys.h"
#include "app/qt/recent_files_menu.h"
#include "app/qt/status_panes.h"
#include "data/qt/motara_doc.h"
#include "data/qt/pls_file_dialogs.h"
#include "editors/out_of_range.h"
#include "editors/qt/compare_dialog.h"
#include "editors/qt/param_dialog.h"
#include "editors/qt/pos_data_dialog.h"
#include "editors/qt/speed_data_dialog.h"
#include "interfaces/command_panel.h"
#include "line/qt/line_desk.h"
#include "line/qt/posted_interfaces.h"
#include "module/command_handler.h"
#include "module/qt/module_search_panel.h"
#include "module/qt/offline_model_dialog.h"
#include "module/qt/online_model_dialog.h"
#include "module/stop_axes.h"
#include "monitor/axis_monitor.h"
#include "monitor/qt/axis_monitor_view.h"
#include "monitor/qt/qt_monitor_timer.h"
#include "monitor/qt/trend_window.h"
#include "monitor/trend_recording.h"
#include "monitor/trend_ring.h"
#include "platform/qt/port_search_source.h"
#include "platform/qt/profile.h"
#include "printing/qt/print_command.h"
#include "resources/qt/qt_resources.h"
#include "resources/qt/qt_text.h"
#include "serial/qt/comm_log_window.h"
#include "serial/qt/comm_port_dialog.h"
#include "transfer/qt/comm_item_dialog.h"
#include "widgets/qt/message_boxes.h"
#include "widgets/qt/window_fitting.h"

namespace axiora {
namespace {

using CommandHandler = void (CMainFrame::*)();

// How long the status bar shows what Stop Axes did, before the pane's own text (a halted
// monitoring's cause, say) shows again.
constexpr int kStopReportMs = 15000;

constexpr Qt::WindowStates kNotNormal = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;

// Fields of the document template text "window title\ndocument name\n...".
QString templateField(int index) {
    return qtText(TextId::DocTemplate).section(QLatin1Char('\n'), index, index);
}

// A saved main window rectangle is used only when it is of a sensible size and lies at least partly
// on one of the screens, so that the window cannot come back invisible.
bool usableWindowRect(const QRect& rect) {
    constexpr int kSmallest = 64;
    if (!rect.isValid() || rect.width() < kSmallest || rect.height() < kSmallest) {
        return false;
    }
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(rect)) {
            return true;
        }
    }
    return false;
}

}  // namespace

CMainFrame::CMainFrame(FrameEnvironment environment, QWidget* parent)
    : QMainWindow(parent),
      records_(environment.records),
      ports_(environment.ports),
      clock_(environment.clock),
      ownMessages_(environment.messages == nullptr ? std::make_unique<QtUserMessages>(this) : nullptr),
      messages_(environment.messages != nullptr ? environment.messages : ownMessages_.get()),
      line_(new LineDesk(environment.lineThread, this)),
      lineMessages_(
          std::make_unique<PostedMessages>(*line_, *messages_, dynamic_cast<QtUserMessages*>(messages_))),
      link_(std::make_unique<CSerialLink>(records_.comm, LinkEnvironment{ports_, clock_, *lineMessages_})),
      commLog_(environment.commLog),
      ownPortSearch_(environment.portSearch == nullptr
                         ? std::make_unique<SystemPortSearch>(ports_.lineObserver())
                         : nullptr),
      portSearch_(environment.portSearch != nullptr ? environment.portSearch : ownPortSearch_.get()) {
    ensureQtResources();
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowIcon(QIcon(iconPath("axiora")));
    setAcceptDrops(true);
    documentTitle_ = qtText(TextId::UntitledDocument);
    document_ = environment.files != nullptr
                    ? new CMotaraDoc(records_.data, *messages_, *environment.files, this)
                    : new CMotaraDoc(records_.data, *messages_, this, this);
    connect(document_, &CMotaraDoc::titleChanged, this, &CMainFrame::setDocumentTitle);
    connect(document_, &CMotaraDoc::dataSetLoaded, this, &CMainFrame::onDataSetLoaded);
    connect(document_, &CMotaraDoc::modifiedCleared, this, &CMainFrame::refreshModifiedMark);
    printCommand_ = std::make_unique<CPrintCommand>();

    buildCommandPanel();
    buildClientArea();
    buildActions();
    QCoreApplication::instance()->installEventFilter(new ItemViewKeys(this));
    buildMenus();
    connect(document_, &CMotaraDoc::titleChanged, recentFiles_, &RecentFilesMenu::note);
    connect(recentFiles_, &RecentFilesMenu::openRequested, this, &CMainFrame::onOpenRecentFile);
    buildToolBar();
    buildStatusBar();
    addDockWidget(Qt::LeftDockWidgetArea, panel_);

    monitorTimer_ = new QtMonitorTimer(this);
    linePanel_ = std::make_unique<PostedCommandPanel>(*line_, *panel_);
    lineStatus_ = std::make_unique<PostedStatusBar>(*line_, *statusPanes_);
    lineXView_ = std::make_unique<PostedMonitorView>(*line_, *xView_, records_.monitor.x.lamps);
    lineYView_ = std::make_unique<PostedMonitorView>(*line_, *yView_, records_.monitor.y.lamps);
    lineTimer_ = std::make_unique<PostedMonitorTimer>(*line_, *monitorTimer_);
    axisMonitor_ = std::make_unique<AxisMonitor>(
        MonitorEnvironment{records_, *link_, *lineMessages_, *linePanel_,
                           MonitorViews{*lineXView_, *lineYView_}, *lineTimer_, *lineStatus_});
    connect(monitorTimer_, &QtMonitorTimer::tick, this, &CMainFrame::onMonitorTick);
    trendRing_ = std::make_unique<TrendRing>();
    trendRecording_ = std::make_unique<TrendRecording>();
    trendRecorder_ = std::make_unique<TrendRecorder>(
        clock_, *trendRing_, environment.calendar ? environment.calendar : CalendarClock(systemCalendarMs));
    trendRecorder_->setSink(trendRecording_.get());
    lineTrend_ = std::make_unique<PostedReadingListener>(*line_, *trendRecorder_);
    axisMonitor_->setReadingListener(lineTrend_.get());

    setInitialPanelState();
    buildGridEditors();
    restoreProfile();
    xView_->initialUpdate();
    yView_->initialUpdate();
    updateWindowTitle();
    refreshCommandStates();
}

CMainFrame::~CMainFrame() {
    // The sequence on the line ends (a box it waits for gets its safe answer) before what it uses goes.
    line_->shutDown();
    monitorTimer_->stop();
    if (link_->IsOpen()) {
        link_->Close();
    }
}

void CMainFrame::buildCommandPanel() {
    panel_ = new CommandPanelWidget(this);
    connect(panel_, &CommandPanelWidget::commandButtonClicked, this, &CMainFrame::routePanelCommand);
    connect(panel_, &CommandPanelWidget::monitorButtonClicked, this, &CMainFrame::onMonitorButton);
    connect(panel_, &CommandPanelWidget::axisCheckClicked, this, &CMainFrame::onAxisCheckClicked);
    connect(panel_, &CommandPanelWidget::commandAxisClicked, this, &CMainFrame::onCommandAxisClicked);
}

// The two modeless grid editors live hidden with the window and are shown by their commands.
void CMainFrame::buildGridEditors() {
    const GridEditorEnvironment environment{
        records_, ports_, clock_, *messages_, [this](std::int32_t command) { setOpenEditor(command); },
        line_};
    positionEditor_ = new CPosDataDlg(environment, this);
    speedEditor_ = new CSpeedDataDlg(environment, this);
    connect(positionEditor_, &GridEditorDialog::dataSetChanged, this, &CMainFrame::refreshModifiedMark);
    connect(speedEditor_, &GridEditorDialog::dataSetChanged, this, &CMainFrame::refreshModifiedMark);
}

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

void CMainFrame::buildClientArea() {
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName(QStringLiteral("splitter"));
    splitter_->setChildrenCollapsible(false);
    xView_ = new CPX_MON(records_.monitor, splitter_);
    yView_ = new CPY_MON(records_.monitor, splitter_);
    splitter_->addWidget(xView_);
    splitter_->addWidget(yView_);
    setCentralWidget(splitter_);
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

void CMainFrame::buildMenus() {
    for (const MenuDefinition& definition : frameMenus()) {
        QMenu* menu = menuBar()->addMenu(qtText(definition.title));
        // Like the toolbar, a menu shows the states of the moment it opens.
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::refreshCommandStates);
        for (Command command : definition.items) {
            menu->addAction(commandAction(command));
        }
        if (definition.title == TextId::MenuFile) {
            recentFiles_ = new RecentFilesMenu(*menu, commandAction(Command::AppExit), this);
        }
    }
}

void CMainFrame::buildToolBar() {
    toolBar_ = new QToolBar(menuPlainText(TextId::MenuToolBar), this);
    toolBar_->setObjectName(QStringLiteral("128"));
    toolBar_->setIconSize(QSize(16, 15));
    toolBar_->setMovable(true);
    toolBar_->setFloatable(true);
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    for (const std::optional<Command>& entry : toolbarLayout()) {
        if (entry.has_value()) {
            toolBar_->addAction(commandAction(*entry));
        } else {
            toolBar_->addSeparator();
        }
    }
    addToolBar(Qt::TopToolBarArea, toolBar_);

    QAction* toolBarItem = commandAction(Command::ViewToolBar);
    toolBarItem->setCheckable(true);
    toolBarItem->setChecked(true);
    connect(toolBarItem, &QAction::toggled, toolBar_, &QToolBar::setVisible);
    connect(toolBar_, &QToolBar::visibilityChanged, toolBarItem, &QAction::setChecked);
}

void CMainFrame::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    statusPanes_ = std::make_unique<StatusPanes>(*bar);

    QAction* statusBarItem = commandAction(Command::ViewStatusBar);
    statusBarItem->setCheckable(true);
    statusBarItem->setChecked(true);
    connect(statusBarItem, &QAction::toggled, bar, &QStatusBar::setVisible);
}

void CMainFrame::setInitialPanelState() {
    for (PanelControl control :
         {PanelControl::XCheck, PanelControl::YCheck, PanelControl::XCmd, PanelControl::YCmd}) {
        panel_->enableControl(control, false);
    }
    for (PanelControl field : kPanelFields) {
        panel_->enableControl(field, false);
    }
    records_.monitor.xSelected = false;
    records_.monitor.ySelected = false;
    panel_->setChecked(PanelControl::XCheck, false);
    panel_->setChecked(PanelControl::YCheck, false);
    panel_->setChecked(PanelControl::XCmd, true);
    records_.monitor.commandAxis = Axis::X;
}

QAction* CMainFrame::commandAction(Command command) const {
    return actions_.value(static_cast<int>(command), nullptr);
}

UserMessages& CMainFrame::lineMessages() {
    return *lineMessages_;
}

void CMainFrame::refreshCommandStates() {
    // While a sequence runs on the line the records are its own: the rules go by what the last one
    // left.
    if (!line_->busy()) {
        lineInputs_ = enableInputsOf(records_.model, records_.monitor, openEditor_);
    }
    EnableInputs inputs = lineInputs_;
    inputs.openEditor = openEditor_;
    for (const MenuDefinition& definition : frameMenus()) {
        for (Command command : definition.items) {
            if (command == Command::ViewCommLog) {
                commandAction(command)->setEnabled(commLog_ != nullptr);
                continue;
            }
            if (command == Command::ViewToolBar || command == Command::ViewStatusBar) {
                continue;  // their check marks follow the bars
            }
            QAction* action = commandAction(command);
            const CommandUiState state = commandUiState(command, inputs);
            action->setEnabled(state.enabled);
            if (action->isCheckable()) {
                action->setChecked(state.checked);
            }
        }
    }
    recentFiles_->setEnabled(commandUiState(Command::FileOpen, inputs).enabled);
}

void CMainFrame::setOpenEditor(std::int32_t command) {
    openEditor_ = command;
    refreshCommandStates();
}

void CMainFrame::setDocumentTitle(const QString& title) {
    documentTitle_ = title;
    updateWindowTitle();
}

void CMainFrame::updateWindowTitle() {
    // The document's title first, then the program's: "Untitled - Axiora "; the mark of a modified
    // data set follows the document's title ("Untitled* - Axiora ").
    setWindowTitle(QStringLiteral("%1[*] - %2").arg(documentTitle_, templateField(0)));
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

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls() && !event->mimeData()->urls().isEmpty() &&
        event->mimeData()->urls().first().isLocalFile()) {
        event->acceptProposedAction();
    }
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // The window holds one document: the first dropped file is opened.
    if (!urls.isEmpty() && urls.first().isLocalFile()) {
        event->acceptProposedAction();
        requestDocumentOpen(urls.first().toLocalFile());
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Unstored grid edits and an unsaved data set are asked about first; staying keeps the window
    // and everything in it as it was. The profile is written on every close that goes ahead.
    if (!maySetAsideWork()) {
        event->ignore();
        return;
    }
    writeProfile();
    monitorTimer_->stop();
    event->accept();
}

void CMainFrame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        // Leaving the normal state: the window is still where it stood.
        const Qt::WindowStates old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        if ((old & kNotNormal) == 0 && (windowState() & kNotNormal) != 0) {
            normalRect_ = geometry();
        }
    }
    QMainWindow::changeEvent(event);
}

void CMainFrame::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    noteNormalGeometry();
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    noteNormalGeometry();
}

void CMainFrame::noteNormalGeometry() {
    if ((windowState() & kNotNormal) == 0) {
        normalRect_ = geometry();
    }
}

void CMainFrame::focusNeighbourPane() {
    CAxisMonitorView* target = xView_->isAncestorOf(focusWidget()) || focusWidget() == xView_
                                   ? static_cast<CAxisMonitorView*>(yView_)
                                   : static_cast<CAxisMonitorView*>(xView_);
    target->setFocus(Qt::ShortcutFocusReason);
}

// Profile.

void CMainFrame::restoreProfile() {
    Profile profile;
    records_.comm.portIndex = profile.readPortIndex();

    const WindowPlacement xPane = profile.readPlacement(kXViewSection, 0, 0);
    const WindowPlacement yPane = profile.readPlacement(kYViewSection, 0, 0);

    const WindowPlacement frame = profile.readPlacement(kFrameSection, 0, 100);
    if (frame.length != 0) {
        if (usableWindowRect(frame.normalRect())) {
            setGeometry(frame.normalRect());
            normalRect_ = frame.normalRect();
        }
        showMaximized_ = frame.showCmd == kShowMaximized ||
                         (frame.showCmd == kShowMinimized && (frame.flags & kRestoreToMaximized) != 0);
        const WindowPlacement dock = profile.readPlacement(kPanelSection, 0, 100);
        if (dock.length != 0) {
            // A docked panel keeps only its edge: the right one when it lay in the right half.
            const bool right = dock.normalRect().center().x() > frame.normalRect().width() / 2;
            addDockWidget(right ? Qt::RightDockWidgetArea : Qt::LeftDockWidgetArea, panel_);
        }
    }
    fitFormsToScreen();
    if (frame.length == 0 || !usableWindowRect(frame.normalRect())) {
        // The first run: room for the panel and both monitor forms whole, as far as the screen has it
        // (the splitter's hint leaves out its handle).
        const QSize whole = sizeHint() + QSize(splitter_->handleWidth(), 0);
        resize(whole.boundedTo(roomOnScreen(this)));
    }
    sizeMonitorColumns(xPane.width(), yPane.width());
}

// A screen too low for the panel and the monitor forms (a tall font, a large scale) gets them laid
// out lower, so that as much as can be shows without scrolling.
void CMainFrame::fitFormsToScreen() {
    auto* panelPane = qobject_cast<FormScrollArea*>(panel_->widget());
    const std::array<FormScrollArea*, 3> panes{panelPane, xView_, yView_};
    int tallest = 0;
    for (const FormScrollArea* pane : panes) {
        if (pane != nullptr) {
            tallest = std::max(tallest, pane->sizeHint().height());
        }
    }
    const int room = roomOnScreen(this).height() - (sizeHint().height() - tallest);
    for (FormScrollArea* pane : panes) {
        if (pane != nullptr) {
            pane->compactTo(room);
        }
    }
}

void CMainFrame::sizeMonitorColumns(int savedXWidth, int savedYWidth) {
    if (savedXWidth == 1 && savedYWidth == 1) {
        // Nothing saved: the two columns share the width beside the command panel equally.
        const int each = qMax(1, (width() - panel_->sizeHint().width()) / 2);
        splitter_->setSizes({each, each});
    } else {
        splitter_->setSizes({qMax(1, savedXWidth), qMax(1, savedYWidth)});
    }
}

void CMainFrame::writeProfile() {
    Profile profile;
    profile.writePortIndex(records_.comm.portIndex);

    const QRect normal = normalRect_.isValid() ? normalRect_ : geometry();
    const int showCmd = isMaximized() ? kShowMaximized : (isMinimized() ? kShowMinimized : kShowNormal);
    profile.writePlacement(kFrameSection,
                           placementFromRect(normal, showCmd, isMaximized() ? kRestoreToMaximized : 0));
    profile.writePlacement(kPanelSection, placementFromRect(panel_->geometry(), kShowNormal, 0));
    profile.writePlacement(kXViewSection, placementFromRect(xView_->geometry(), kShowNormal, 0));
    profile.writePlacement(kYViewSection, placementFromRect(yView_->geometry(), kShowNormal, 0));
    profile.sync();
}

void CMainFrame::showAsPlaced() {
    if (showMaximized_) {
        showMaximized();
    } else {
        show();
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
    const CommandArguments arguments = panelArguments(commandSpec(*id), *panel_);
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
    COnlineModelDlg dialog(this, records_, linkEnvironment(), *panel_, *statusPanes_, line_);
    dialog.exec();
}

void CMainFrame::onOfflineModelSet() {
    const AxisDataSet before = records_.data;
    const std::optional<OfflineOutcome> outcome =
        COfflineModelDlg::runModal(records_, *panel_, *messages_, this);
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
