/*
 * Builds the main window and joins the command panel, the two monitor panes, the document and the
 * serial link into one program. The axis monitor does not hold the widgets directly: messages,
 * panel states, lamps, timer and trend readings pass through posting wrappers tied to the line
 * object, which runs the sequences. One QAction per command serves menu and toolbar alike, and its
 * state is worked out again from the records whenever a menu opens or the open editor changes.
 * Construction order matters, since later steps use objects made by earlier ones. Window
 * placement, pane widths and port index are read from the profile at the start and written back on
 * close.
 */
#include "app/qt/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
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
#include <optional>

#include "app/qt/command_panel_widget.h"
#include "app/qt/frame_commands.h"
#include "app/qt/item_view_keys.h"
#include "app/qt/panel_state_view.h"
#include "app/qt/recent_files_menu.h"
#include "app/qt/status_panes.h"
#include "data/qt/motara_doc.h"
#include "editors/qt/pos_data_dialog.h"
#include "editors/qt/speed_data_dialog.h"
#include "interfaces/command_panel.h"
#include "line/qt/line_desk.h"
#include "line/qt/posted_interfaces.h"
#include "monitor/axis_monitor.h"
#include "monitor/qt/axis_monitor_view.h"
#include "monitor/qt/qt_monitor_timer.h"
#include "monitor/trend_recording.h"
#include "monitor/trend_ring.h"
#include "platform/qt/port_search_source.h"
#include "platform/qt/profile.h"
#include "printing/qt/print_command.h"
#include "resources/qt/qt_resources.h"
#include "resources/qt/qt_text.h"
#include "widgets/qt/message_boxes.h"
#include "widgets/qt/window_fitting.h"

namespace axiora {
namespace {

// With none of these bits set the window has its normal size and place, the only state whose
// rectangle is remembered.
constexpr Qt::WindowStates kNotNormal = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;

// Fields of the document template text "window title\ndocument name\n...".
QString templateField(int index) {
    // Fields count from 0, so index 0 is the window title; an index past the last field gives an
    // empty string.
    return qtText(TextId::DocTemplate).section(QLatin1Char('\n'), index, index);
}

// A saved main window rectangle is used only when it is of a sensible size and lies at least partly
// on one of the screens, so that the window cannot come back invisible.
bool usableWindowRect(const QRect& rect) {
    // A rectangle of 64 by 64 passes, one of 63 by 200 does not.
    constexpr int kSmallest = 64;
    if (!rect.isValid() || rect.width() < kSmallest || rect.height() < kSmallest) {
        return false;
    }
    // Overlap with a single screen is enough. A window last placed on a monitor that has since
    // been unplugged meets none and is refused.
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(rect)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Members are initialised in the order the class declares them, not in the order of this list.
// Several take an earlier one: messages_ needs ownMessages_, lineMessages_ needs line_ and
// messages_, link_ needs lineMessages_ and portSearch_ needs ownPortSearch_. The frame makes its
// own message boxes and port search only when the environment brings none. The dynamic_cast gives
// null when the messages in use are not QtUserMessages.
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
    // The environment's files object is used when there is one; otherwise the frame passes itself
    // in that place.
    document_ = environment.files != nullptr
                    ? new CMotaraDoc(records_.data, *messages_, *environment.files, this)
                    : new CMotaraDoc(records_.data, *messages_, this, this);
    connect(document_, &CMotaraDoc::titleChanged, this, &CMainFrame::setDocumentTitle);
    connect(document_, &CMotaraDoc::dataSetLoaded, this, &CMainFrame::onDataSetLoaded);
    connect(document_, &CMotaraDoc::modifiedCleared, this, &CMainFrame::refreshModifiedMark);
    printCommand_ = std::make_unique<CPrintCommand>();

    buildCommandPanel();
    buildClientArea();
    // Must come before the menus, the toolbar and the status bar: they fetch their actions through
    // commandAction, which answers null for a command not yet in actions_.
    buildActions();
    // Installed on the application, so it sees the events of other windows too, the grid editors
    // among them. As a child of the frame it goes with it, and Qt then drops the filter.
    QCoreApplication::instance()->installEventFilter(new ItemViewKeys(this));
    buildMenus();
    // Possible only after buildMenus, which creates recentFiles_ while it fills the File menu.
    connect(document_, &CMotaraDoc::titleChanged, recentFiles_, &RecentFilesMenu::note);
    connect(recentFiles_, &RecentFilesMenu::openRequested, this, &CMainFrame::onOpenRecentFile);
    buildToolBar();
    buildStatusBar();
    // The left edge is the default; restoreProfile may move the panel to the right.
    addDockWidget(Qt::LeftDockWidgetArea, panel_);

    monitorTimer_ = new QtMonitorTimer(this);
    // Needs the panel and the status panes, so it follows buildCommandPanel and buildStatusBar.
    panelView_ = std::make_unique<PanelStateView>(*panel_, *statusPanes_);
    linePanel_ = std::make_unique<PostedPanelState>(*line_, *panelView_);
    lineXView_ = std::make_unique<PostedMonitorView>(*line_, *xView_, records_.monitor.x.lamps);
    lineYView_ = std::make_unique<PostedMonitorView>(*line_, *yView_, records_.monitor.y.lamps);
    lineTimer_ = std::make_unique<PostedMonitorTimer>(*line_, *monitorTimer_);
    // Gets the posting wrappers instead of the real views, timer and messages, so what a sequence
    // reports goes by way of line_. The wrappers must exist first, as the monitor is handed
    // references to them.
    axisMonitor_ = std::make_unique<AxisMonitor>(MonitorEnvironment{
        records_, *link_, *lineMessages_, *linePanel_, MonitorViews{*lineXView_, *lineYView_}, *lineTimer_});
    connect(monitorTimer_, &QtMonitorTimer::tick, this, &CMainFrame::onMonitorTick);
    trendRing_ = std::make_unique<TrendRing>();
    trendRecording_ = std::make_unique<TrendRecording>();
    trendRecorder_ = std::make_unique<TrendRecorder>(
        clock_, *trendRing_, environment.calendar ? environment.calendar : CalendarClock(systemCalendarMs));
    // A reading goes from the monitor through lineTrend_ to the recorder, which has the ring and,
    // as its sink, the recording.
    trendRecorder_->setSink(trendRecording_.get());
    lineTrend_ = std::make_unique<PostedReadingListener>(*line_, *trendRecorder_);
    axisMonitor_->setReadingListener(lineTrend_.get());

    setInitialPanelState();
    buildGridEditors();
    // Docks the panel and sizes the panes, so both must be built by now.
    restoreProfile();
    xView_->initialUpdate();
    yView_->initialUpdate();
    updateWindowTitle();
    // Comes last because it touches the menu actions and recentFiles_. With the line idle it also
    // takes the first lineInputs_, on which later calls during a sequence rely.
    refreshCommandStates();
}

CMainFrame::~CMainFrame() {
    // The sequence on the line ends (a box it waits for gets its safe answer) before what it uses goes.
    line_->shutDown();
    monitorTimer_->stop();
    // The destructor body runs before the members are destroyed, so link_ and the records it uses
    // are still there. Child widgets such as the splitter go later still, with the base class.
    if (link_->IsOpen()) {
        link_->Close();
    }
}

// The two modeless grid editors live hidden with the window and are shown by their commands.
void CMainFrame::buildGridEditors() {
    // Through the callback an editor reports the command number to keep in openEditor_, and the
    // command states are refreshed at once.
    const GridEditorEnvironment environment{
        records_, ports_, clock_, *messages_, [this](std::int32_t command) { setOpenEditor(command); },
        line_};
    positionEditor_ = new CPosDataDlg(environment, this);
    speedEditor_ = new CSpeedDataDlg(environment, this);
    connect(positionEditor_, &GridEditorDialog::dataSetChanged, this, &CMainFrame::refreshModifiedMark);
    connect(speedEditor_, &GridEditorDialog::dataSetChanged, this, &CMainFrame::refreshModifiedMark);
}

void CMainFrame::buildClientArea() {
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName(QStringLiteral("splitter"));
    // Neither monitor pane can be dragged shut.
    splitter_->setChildrenCollapsible(false);
    xView_ = new CPX_MON(records_.monitor, splitter_);
    yView_ = new CPY_MON(records_.monitor, splitter_);
    splitter_->addWidget(xView_);
    splitter_->addWidget(yView_);
    setCentralWidget(splitter_);
}

void CMainFrame::buildMenus() {
    for (const MenuDefinition& definition : frameMenus()) {
        QMenu* menu = menuBar()->addMenu(qtText(definition.title));
        // Like the toolbar, a menu shows the states of the moment it opens.
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::refreshCommandStates);
        for (Command command : definition.items) {
            // The same QAction object also goes on the toolbar, so one setEnabled changes both
            // places.
            menu->addAction(commandAction(command));
        }
        // Made after the File commands are added, so the Exit action handed over already stands in
        // the menu. refreshCommandStates uses recentFiles_ without a check, so frameMenus must
        // keep a File menu.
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
    // The link runs both ways, so the check mark follows when the bar is hidden by other means. It
    // does not loop: setChecked with an unchanged value emits no toggled signal.
    connect(toolBar_, &QToolBar::visibilityChanged, toolBarItem, &QAction::setChecked);
}

void CMainFrame::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    statusPanes_ = std::make_unique<StatusPanes>(*bar);

    QAction* statusBarItem = commandAction(Command::ViewStatusBar);
    statusBarItem->setCheckable(true);
    statusBarItem->setChecked(true);
    // One way only: the bar follows the mark.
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
    // The records are set along with the controls, so that panel and monitoring start from the
    // same selection: no axis monitored, X as the command axis.
    records_.monitor.xSelected = false;
    records_.monitor.ySelected = false;
    panel_->setChecked(PanelControl::XCheck, false);
    panel_->setChecked(PanelControl::YCheck, false);
    // Also unchecks "Y Cmd", as the two exclude each other.
    panel_->setChecked(PanelControl::XCmd, true);
    records_.monitor.commandAxis = Axis::X;
}

// Null for a command that has no action; the callers here use the result unchecked.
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
        // Kept as a copy, so a refresh during a sequence need not read the records.
        lineInputs_ = enableInputsOf(records_.model, records_.monitor, openEditor_);
    }
    EnableInputs inputs = lineInputs_;
    // The open editor is the frame's own state and is taken fresh even while the line is busy. An
    // editor opened during a sequence thus counts at once, although the other inputs are still the
    // old ones.
    inputs.openEditor = openEditor_;
    for (const MenuDefinition& definition : frameMenus()) {
        for (Command command : definition.items) {
            // Depends only on whether the environment supplied a log, not on the enable rules.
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
    // The recent files open a document too, so they follow the rule of File Open.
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

// Qt shows "[*]" as an asterisk only while the window is marked modified. Both texts go into one
// arg call, so a "%2" within a file name is left as it is and not replaced by the program's title.
void CMainFrame::updateWindowTitle() {
    // The document's title first, then the program's: "Untitled - Axiora "; the mark of a modified
    // data set follows the document's title ("Untitled* - Axiora ").
    setWindowTitle(QStringLiteral("%1[*] - %2").arg(documentTitle_, templateField(0)));
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Looks at the first URL only, as dropEvent does, so a drag is accepted just when its drop
    // would open something.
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
    // Written while the window is still open, so its state and the geometry of panel and panes are
    // the ones the user leaves.
    writeProfile();
    monitorTimer_->stop();
    event->accept();
}

void CMainFrame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        // Leaving the normal state: the window is still where it stood.
        const Qt::WindowStates old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        // Going from normal to maximised stores the rectangle; going on from maximised to
        // minimised does not, so the normal one survives.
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
    // Moves and resizes of a maximised, minimised or full-screen window are left out, or the
    // profile would save the screen's size as the normal one.
    if ((windowState() & kNotNormal) == 0) {
        normalRect_ = geometry();
    }
}

void CMainFrame::focusNeighbourPane() {
    // Focus within the X pane goes to Y. From anywhere else, be it the Y pane, the command panel
    // or no focus at all, it goes to X. The casts give both branches the common base type that the
    // conditional operator needs.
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
    // A length of 0 means that no placement was saved.
    if (frame.length != 0) {
        if (usableWindowRect(frame.normalRect())) {
            setGeometry(frame.normalRect());
            // Set by hand because the window may open maximised straight away, and writeProfile
            // would then still need the normal rectangle.
            normalRect_ = frame.normalRect();
        }
        // A window closed while minimised comes back maximised if it was to be restored to that,
        // otherwise normal.
        showMaximized_ = frame.showCmd == kShowMaximized ||
                         (frame.showCmd == kShowMinimized && (frame.flags & kRestoreToMaximized) != 0);
        const WindowPlacement dock = profile.readPlacement(kPanelSection, 0, 100);
        if (dock.length != 0) {
            // A docked panel keeps only its edge: the right one when it lay in the right half.
            const bool right = dock.normalRect().center().x() > frame.normalRect().width() / 2;
            // With a frame 1000 wide, a panel centred at x = 850 lies beyond 500 and docks right;
            // one centred at 150 docks left.
            addDockWidget(right ? Qt::RightDockWidgetArea : Qt::LeftDockWidgetArea, panel_);
        }
    }
    // Comes before the first-run size below, because laying the forms out lower changes the size
    // hint used there.
    fitFormsToScreen();
    if (frame.length == 0 || !usableWindowRect(frame.normalRect())) {
        // The first run: room for the panel and both monitor forms whole, as far as the screen has it
        // (the splitter's hint leaves out its handle).
        const QSize whole = sizeHint() + QSize(splitter_->handleWidth(), 0);
        resize(whole.boundedTo(roomOnScreen(this)));
    }
    // Last, since the equal split is reckoned from the window's final width.
    sizeMonitorColumns(xPane.width(), yPane.width());
}

// A screen too low for the panel and the monitor forms (a tall font, a large scale) gets them laid
// out lower, so that as much as can be shows without scrolling.
void CMainFrame::fitFormsToScreen() {
    // Null if the panel's content is not a FormScrollArea; the loops below then pass it over.
    auto* panelPane = qobject_cast<FormScrollArea*>(panel_->widget());
    const std::array<FormScrollArea*, 3> panes{panelPane, xView_, yView_};
    int tallest = 0;
    for (const FormScrollArea* pane : panes) {
        if (pane != nullptr) {
            tallest = std::max(tallest, pane->sizeHint().height());
        }
    }
    // The bracket is what the window needs besides its tallest form, such as menu and bars. With
    // 700 on the screen, a window hint of 900 and a tallest form of 820, that is 80, which leaves
    // 620 for the forms.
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
        // The splitter treats the sizes as proportions if their sum does not match its width, so
        // widths saved from a larger window still divide a smaller one in the same ratio.
        splitter_->setSizes({qMax(1, savedXWidth), qMax(1, savedYWidth)});
    }
}

void CMainFrame::writeProfile() {
    Profile profile;
    profile.writePortIndex(records_.comm.portIndex);

    // Falls back to the present geometry if no normal rectangle was ever noted.
    const QRect normal = normalRect_.isValid() ? normalRect_ : geometry();
    // Maximised is tested first because a window minimised from that state can carry both flags,
    // and it should come back maximised.
    const int showCmd = isMaximized() ? kShowMaximized : (isMinimized() ? kShowMinimized : kShowNormal);
    profile.writePlacement(kFrameSection,
                           placementFromRect(normal, showCmd, isMaximized() ? kRestoreToMaximized : 0));
    // Only the centre of this rectangle counts on the next start, to choose the docking edge.
    profile.writePlacement(kPanelSection, placementFromRect(panel_->geometry(), kShowNormal, 0));
    profile.writePlacement(kXViewSection, placementFromRect(xView_->geometry(), kShowNormal, 0));
    profile.writePlacement(kYViewSection, placementFromRect(yView_->geometry(), kShowNormal, 0));
    profile.sync();
}

void CMainFrame::showAsPlaced() {
    // Set by restoreProfile in the constructor; showing is left to the caller, so the window first
    // appears in its final place and state.
    if (showMaximized_) {
        showMaximized();
    } else {
        show();
    }
}

}  // namespace axiora
