// The main window: menus, accelerators and toolbar as the command table gives them, the enable rules
// as the window applies them, the command panel, the status bar, the split client area, the profile
// written at close and read at the next start, and the document open of named and dropped files.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QtTest>
#include <memory>
#include <set>

#include "app/qt/about_dialog.h"
#include "app/qt/command_panel_widget.h"
#include "app/qt/main_frame.h"
#include "app/qt/status_panes.h"
#include "data/document_file.h"
#include "editors/qt/speed_data_dialog.h"
#include "monitor/qt/axis_monitor_view.h"
#include "monitor/qt/qt_monitor_timer.h"
#include "platform/qt/profile.h"
#include "printing/qt/print_command.h"
#include "records/shared_records.h"
#include "support/message_recorder.h"
#include "support/scripted_port.h"
#include "support/virtual_clock.h"
#include "widgets/qt/form_group_box.h"

namespace axiora {
namespace {

using test::Bytes;

// One program's worth of records and a scripted line behind the frame.
struct Rig {
    // The members are built in this order and destroyed in reverse: ports needs the clock to exist
    // first, and frame, which is handed all the others, must stay last so that it goes before
    // them.
    SharedRecords records;
    test::VirtualClock clock;
    test::ScriptedPortFactory ports{clock};
    test::MessageRecorder messages;
    std::unique_ptr<CMainFrame> frame;

    Rig() { build(); }
    // make_unique finishes before the assignment frees the old frame, so a second call would have
    // two frames alive for a moment on the same records and ports. Messages go to the recorder,
    // where the tests read them back from messages.shown or messages.texts().
    void build() { frame = std::make_unique<CMainFrame>(FrameEnvironment{records, ports, clock, &messages}); }
    // Takes the bare number used in the tables below and casts it unchecked. Callers dereference
    // the result at once, so a number put in those tables must belong to a command of the frame.
    QAction* action(int id) const { return frame->commandAction(static_cast<Command>(id)); }
    CommandPanelWidget& panel() const { return frame->commandPanel(); }

    // Every status request of the direct path is answered with this status: position 5, step 2,
    // speed 258, busy.
    void answerStatusRequests() {
        // The handler ignores the bytes written, so X and Y requests get the same reply. "\x06"
        // stays a literal of its own: joined to the digits in one literal, the hexadecimal escape
        // would swallow the zeros that follow it.
        ports.line().onWrite = [this](const Bytes&) {
            const std::string digits = "0000000000000000010200020000000508";
            ports.line().after(1, test::bytesOf("\x06" + digits + "00"));
        };
    }
    // The state an online "OK" for a two-axis module on the direct path leaves.
    void selectOnline() {
        // Both flags are written because the enable rules read the records as they stand. A rig
        // that was offline before, as in enableRulesInEachState, must not be left with the two
        // selected together.
        records.model.onlineSelected = true;
        records.model.offlineSelected = false;
        records.model.moduleKind = 1;
        // The panel starts with the axis boxes and command axis buttons disabled, and a mouse
        // click on a disabled widget has no effect. Without this loop the later clicks on XCheck
        // and YCheck would select nothing.
        for (PanelControl control :
             {PanelControl::XCheck, PanelControl::YCheck, PanelControl::XCmd, PanelControl::YCmd}) {
            panel().enableControl(control, true);
        }
        // The records are plain data and do not tell the window of a change, so a test that writes
        // them directly calls this before it looks at the actions.
        frame->refreshCommandStates();
    }
    // Sends a real press and release to the widget, so the click passes through the same enabled
    // check as a user's. The handlers run before it returns.
    void click(PanelControl control) { QTest::mouseClick(panel().button(control), Qt::LeftButton); }
};

// One expected entry. The id is compared as decimal text with the action's object name, and an
// empty shortcut stands for an action without a key.
struct MenuItem {
    int id;
    QString text;
    QString shortcut;
};

struct MenuTitle {
    QString title;
    QList<MenuItem> items;
};

// Compared by position, so both the menus and the items in them must stand in the window's order.
// Separators and hidden entries are left out here because the test skips them.
const QList<MenuTitle> kExpectedMenus = {
    {"File(&F)",
     {{57601, "Open(&O)...", "Ctrl+O"},
      {57603, "Save(&S)", "Ctrl+S"},
      {57604, "Save as(&A)...", ""},
      {57607, "Print(&P)...", "Ctrl+P"},
      {57665, "Exit(&X)", ""}}},
    {"View(&V)",
     {{59392, "Tool Bar(&T)", ""},
      {59393, "Status Bar(&S)", ""},
      {32800, "Trend(&R)...", ""},
      {32802, "Communication Log(&L)", "Ctrl+L"}}},
    {"Comm(&C)",
     {{32771, "Comm. Port(&T)...", "Ctrl+T"},
      {32792, "Comm. Item(&K)...", "Ctrl+K"},
      {32803, "Stop Axes(&A)", "F12"}}},
    {"Model Set(&M)", {{32773, "Online Model Set(&M)", "Ctrl+M"}, {32790, "Offline Model Set(&O)", "Alt+O"}}},
    {"Data Set(&D)",
     {{32775, "X-Axis Parameter(&A)", "Ctrl+A"},
      {32776, "Y-Axis Parameter(&Z)", "Alt+Z"},
      {32777, "X-Axis Position Data(&G)", "Ctrl+G"},
      {32778, "Y-Axis Position Data(&B)", "Ctrl+B"},
      {32779, "Speed Data(&S)", "Alt+S"},
      {32801, "Compare with Module(&C)...", ""}}},
    {"Help(&H)", {{57664, "S/W Information(&A)...", ""}}},
};

// The commands whose state enabledIds reports. A number missing here never shows in the compared
// sets, whatever its state; 32802 is in the View menu above but not in this list.
const QList<int> kMenuIds = {57601, 57603, 57604, 57607, 57665, 59392, 59393, 32771, 32792, 32773,
                             32790, 32775, 32776, 32777, 32778, 32779, 57664, 32800, 32801, 32803};

// Notes the class of the modal dialog once it is open and cancels it.
void closeDialogWhenOpen(const std::shared_ptr<QString>& opened, int attempts) {
    // Call this before the action that opens the dialog: a modal dialog holds its caller until it
    // closes, and the timer then fires inside the dialog's own event loop. With attempts at 100 it
    // looks up to 101 times, 10 ms apart, so for about a second. The string is shared by value, so
    // a late timer still has somewhere to write.
    QTimer::singleShot(10, [opened, attempts] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Null means that no modal widget is open yet, or that the one open is not a QDialog. When
        // the attempts run out the string stays empty and the caller's comparison of class names
        // fails.
        if (dialog == nullptr) {
            if (attempts > 0) {
                closeDialogWhenOpen(opened, attempts - 1);
            }
            return;
        }
        *opened = QString::fromLatin1(dialog->metaObject()->className());
        // Ends the dialog as Cancel would, which lets the blocked trigger or key press in the test
        // return. The class name is taken first, while the dialog is certainly still there.
        dialog->reject();
    });
}

// Returns a set so that the tests compare for equality: a command enabled against the rules fails
// the test just as a missing one does, and the order of the ids does not matter.
std::set<int> enabledIds(const Rig& rig) {
    std::set<int> enabled;
    for (int id : kMenuIds) {
        if (rig.action(id)->isEnabled()) {
            enabled.insert(id);
        }
    }
    return enabled;
}

// Stop Axes is never disabled: like the STP button, it refuses with its boxes when it cannot run.
const std::set<int> kAlways = {57665, 59392, 59393, 32800, 32803};

// The base comes in by value, so the shared kAlways set is not changed by the insertion.
std::set<int> with(std::set<int> base, std::initializer_list<int> more) {
    base.insert(more.begin(), more.end());
    return base;
}

// QSettings cannot be copied or moved; returning it works because the object is constructed
// directly in the caller's variable. Format and scope must match those given to setPath in
// initTestCase, or the tests would read a store outside the temporary folder.
QSettings profileStore() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                     QStringLiteral("Local AppWizard-Generated Applications"), QStringLiteral("Motara"));
}

}  // namespace

// Qt Test calls the private slots by itself: initTestCase once, then init before each test
// function, in the order declared here. Most tests build a Rig of their own, so what they share is
// the profile store, which init empties. A new test must be declared among these slots to run.
class MainFrameTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();

    void menusMatchTheCommandTable();
    void toolbarHoldsTheGivenButtonsThenTheAddedOnes();
    void acceleratorsRunOnlyEnabledCommands();
    void enableRulesInEachState();
    void monitoringDisablesTheMenusAsItStartsAndStops();
    void monitorTimerDrivesTheExchanges();
    void menuCommandsOpenTheirDialogs();
    void openEditorCarriesTheCheckMark();
    void viewItemsShowAndHideTheBars();
    void commandPanelStartsAsTheFormSays();
    void commandPanelDocksLeftOrRight();
    void statusBarHasSixPanes();
    void clientAreaSplitsIntoTheTwoPanes();
    void firstRunUsesTheDefaults();
    void profileIsWrittenAtCloseAndReadAtNextStart();
    void maximisedWindowComesBackMaximised();
    void brokenProfileValuesFallBack();
    void titleShowsTheDocumentBeforeTheProgram();
    void namedAndDroppedFilesReachTheDocumentOpen();
    void aNamedFileWhoseNameIsNoValidTextLoads();
    void aboutBoxShowsTheProgram();
    void f6MovesBetweenThePanes();
    void printToPdfNamesTheWrittenFile();

  private:
    // Held by the test object so that the folder outlives every test; it is deleted with the
    // object. The settings path set in initTestCase points into it.
    QTemporaryDir profileDir_;
};

// Must come before the first QSettings object, because setPath does not affect objects that
// already exist. If the folder could not be made, the failed check here keeps Qt Test from running
// the test functions, so none of them starts with the profile in its usual place.
void MainFrameTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(profileDir_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profileDir_.path());
}

// Gives each test a first-run profile. Otherwise the port index 3 or the window place saved by one
// test would be read by the next frame built. sync writes the emptied store out before that frame
// opens its own.
void MainFrameTest::init() {
    QSettings store = profileStore();
    store.clear();
    store.sync();
}

void MainFrameTest::menusMatchTheCommandTable() {
    Rig rig;
    const QList<QAction*> menus = rig.frame->menuBar()->actions();
    // A failed QCOMPARE returns from the function, so this size check also keeps the loop from
    // reading past the end of the expected list. The check on the items does the same for the
    // inner loop.
    QCOMPARE(menus.size(), kExpectedMenus.size());
    for (int m = 0; m < menus.size(); ++m) {
        QCOMPARE(menus[m]->text(), kExpectedMenus[m].title);
        // The commands; the File menu's recent files (none in a fresh profile) have a test of their own.
        QList<QAction*> items;
        for (QAction* item : menus[m]->menu()->actions()) {
            if (!item->isSeparator() && item->isVisible()) {
                items << item;
            }
        }
        QCOMPARE(items.size(), kExpectedMenus[m].items.size());
        for (int i = 0; i < items.size(); ++i) {
            const MenuItem& expected = kExpectedMenus[m].items[i];
            QCOMPARE(items[i]->objectName(), QString::number(expected.id));
            QCOMPARE(items[i]->text(), expected.text);
            QCOMPARE(items[i]->shortcut(), QKeySequence(expected.shortcut));
            // Compares pointers: the menu must hold the very action that commandAction gives out,
            // not a second one with the same text, or enabling one would leave the other behind.
            QCOMPARE(items[i], rig.action(expected.id));
        }
    }
}

void MainFrameTest::toolbarHoldsTheGivenButtonsThenTheAddedOnes() {
    Rig rig;
    // The given order first; the program's own additions (the communication log, Stop Axes) after
    // the About button, behind a separator.
    const QList<int> expected = {57601, 57603, 57607, 0,     32771, 32792, 32773, 32790, 0,    32775,
                                 32776, 32777, 32778, 32779, 0,     57664, 0,     32802, 32803};
    const QList<QAction*> actions = rig.frame->toolBar().actions();
    QCOMPARE(actions.size(), expected.size());
    for (int i = 0; i < actions.size(); ++i) {
        // A 0 in the expected list stands for a separator, which has no id, icon or tip to check.
        if (expected[i] == 0) {
            QVERIFY2(actions[i]->isSeparator(), qPrintable(QString::number(i)));
            continue;
        }
        QCOMPARE(actions[i]->objectName(), QString::number(expected[i]));
        // The same action as the menu item: the same enable rule, and a drawn icon of its own.
        QCOMPARE(actions[i], rig.action(expected[i]));
        // A missing icon gives a null image, but one that exists and is fully transparent does
        // not. The loops therefore look for a single pixel with alpha above zero, and the flag in
        // both conditions stops them at the first one found.
        const QImage icon = actions[i]->icon().pixmap(QSize(16, 15)).toImage();
        QVERIFY2(!icon.isNull(), qPrintable(actions[i]->objectName()));
        bool drawn = false;
        for (int y = 0; y < icon.height() && !drawn; ++y) {
            for (int x = 0; x < icon.width() && !drawn; ++x) {
                drawn = qAlpha(icon.pixel(x, y)) != 0;
            }
        }
        QVERIFY2(drawn, qPrintable(actions[i]->objectName()));
        QVERIFY(!actions[i]->toolTip().isEmpty());
    }
    // The tip is the menu text "Open(&O)..." without its mnemonic and dots.
    QCOMPARE(rig.action(57601)->toolTip(), QStringLiteral("Open"));
    QCOMPARE(rig.frame->toolBar().objectName(), QStringLiteral("128"));
}

void MainFrameTest::acceleratorsRunOnlyEnabledCommands() {
    // Ctrl+A runs "X-Axis Parameter" only while its rule enables it; disabled, the key does nothing.
    Rig rig;
    rig.frame->show();
    // Shortcuts are matched in the active window, so being shown is not enough. Without this wait
    // the first key press could be lost, and the expected count of 0 would prove nothing.
    QVERIFY(QTest::qWaitForWindowActive(rig.frame.get()));
    QSignalSpy triggered(rig.action(32775), &QAction::triggered);
    // Ctrl+A: "X-Axis Parameter", disabled with no model set.
    QTest::keyClick(rig.frame.get(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(triggered.count(), 0);
    rig.records.model.offlineSelected = true;
    rig.frame->refreshCommandStates();
    auto opened = std::make_shared<QString>();
    // Armed before the key press, because keyClick returns only after the modal dialog it opens
    // has been closed.
    closeDialogWhenOpen(opened, 100);
    QTest::keyClick(rig.frame.get(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(*opened, QStringLiteral("axiora::CAxisParamDlg"));
    // The editing keys are left to the focused field: no window shortcut claims them.
    for (const QKeySequence& key :
         {QKeySequence(QStringLiteral("Ctrl+C")), QKeySequence(QStringLiteral("Ctrl+V")),
          QKeySequence(QStringLiteral("Ctrl+X")), QKeySequence(QStringLiteral("Ctrl+Z"))}) {
        for (QAction* action : rig.frame->findChildren<QAction*>()) {
            // findChildren also reaches actions in child windows of the frame, so the owner's
            // window decides which ones count. An action whose parent is not a widget gives a null
            // owner and is still checked.
            const auto* owner = qobject_cast<const QWidget*>(action->parent());
            if (owner != nullptr && owner->window() != rig.frame.get()) {
                continue;  // the keys of another window (a grid editor's undo)
            }
            QVERIFY2(!action->shortcuts().contains(key), qPrintable(action->objectName()));
        }
    }
}

// Walks one frame through its states in turn, changing the records and refreshing before each
// comparison, so the difference between two neighbouring sets shows what a state adds or takes
// away.
void MainFrameTest::enableRulesInEachState() {
    Rig rig;
    QCOMPARE(enabledIds(rig), with(kAlways, {32771, 32773, 32790, 57664}));

    rig.records.model.offlineSelected = true;
    rig.records.model.moduleKind = 0;
    rig.frame->refreshCommandStates();
    // A module kind of 0 leaves out 32776 and 32778, the two Y axis items; kind 1 below brings
    // them in while the rest of the set stays the same.
    QCOMPARE(enabledIds(rig),
             with(kAlways, {32771, 32773, 32790, 57664, 57601, 57603, 57604, 57607, 32775, 32777, 32779}));

    rig.records.model.moduleKind = 1;
    rig.frame->refreshCommandStates();
    QCOMPARE(enabledIds(rig), with(kAlways, {32771, 32773, 32790, 57664, 57601, 57603, 57604, 57607, 32775,
                                             32776, 32777, 32778, 32779}));

    rig.selectOnline();
    // Going online adds two commands to the offline set: 32792, the communication items, and
    // 32801, the comparison with the module.
    QCOMPARE(enabledIds(rig), with(kAlways, {32771, 32792, 32773, 32790, 57664, 57601, 57603, 57604, 57607,
                                             32775, 32776, 32777, 32778, 32779, 32801}));

    rig.records.monitor.active = true;
    rig.frame->refreshCommandStates();
    // While monitoring runs only the kAlways commands are left. Even the About item, 57664, which
    // is enabled with no model set, is off.
    QCOMPARE(enabledIds(rig), kAlways);
}

void MainFrameTest::monitoringDisablesTheMenusAsItStartsAndStops() {
    // The rules are recomputed by the window itself when "Mon On" and "Mon Off" change their input.
    Rig rig;
    // The reply must be in place before "Mon On" is clicked, since the start itself already sends
    // a status request and waits for its answer.
    rig.answerStatusRequests();
    rig.selectOnline();
    QVERIFY(rig.action(32771)->isEnabled());
    rig.click(PanelControl::XCheck);
    QVERIFY(rig.records.monitor.xSelected);
    rig.click(PanelControl::MonButton);
    QVERIFY(rig.records.monitor.active);
    QCOMPARE(enabledIds(rig), kAlways);
    QCOMPARE(rig.panel().button(PanelControl::MonButton)->text(), QStringLiteral("Mon Off"));
    QCOMPARE(rig.frame->statusPanes().pane(StatusPane::Connection).text(), QStringLiteral("   Connected"));
    // The value is there as soon as the click returns, before a timer tick has been delivered by
    // the test: it comes from the exchange made at the start.
    QCOMPARE(rig.frame->xView().fieldText(MonitorField::Position), QStringLiteral("5"));
    QCOMPARE(rig.frame->xView().fieldText(MonitorField::Title), QStringLiteral("X Axis Monitor(ONLINE)"));
    QVERIFY(rig.frame->monitorTimer().isRunning());
    QCOMPARE(rig.frame->monitorTimer().intervalMs(), 200);
    // A start that failed would report it here, so an empty recorder is part of the proof that the
    // exchange went through.
    QVERIFY(rig.messages.shown.empty());

    rig.click(PanelControl::MonButton);
    QVERIFY(!rig.records.monitor.active);
    QVERIFY(!rig.frame->monitorTimer().isRunning());
    QCOMPARE(enabledIds(rig), with(kAlways, {32771, 32792, 32773, 32790, 57664, 57601, 57603, 57604, 57607,
                                             32775, 32776, 32777, 32778, 32779, 32801}));
    QCOMPARE(rig.frame->statusPanes().pane(StatusPane::Connection).text(), QStringLiteral("  Disconnected"));
}

void MainFrameTest::monitorTimerDrivesTheExchanges() {
    Rig rig;
    rig.answerStatusRequests();
    rig.selectOnline();
    rig.click(PanelControl::XCheck);
    rig.click(PanelControl::YCheck);
    rig.click(PanelControl::MonButton);
    // Both axes: the start reads X, then Y.
    QCOMPARE(rig.ports.line().writes().size(), std::size_t{2});
    // The ticks are emitted by hand, so the test does not wait out the 200 ms period and can count
    // exactly: two writes from the start and one for each tick make four.
    emit rig.frame->monitorTimer().tick(kMonitorTimerId);
    emit rig.frame->monitorTimer().tick(kMonitorTimerId);
    const std::vector<Bytes> writes = rig.ports.line().writes();
    // Indexes 0 and 1 are the requests of the start, so the ticks' requests are at 2 and 3.
    QCOMPARE(writes.size(), std::size_t{4});
    // Ticks alternate: X (request byte 3 'E'), then Y ('F').
    QCOMPARE(writes[2][3], std::uint8_t{'E'});
    QCOMPARE(writes[3][3], std::uint8_t{'F'});
    QCOMPARE(rig.frame->yView().fieldText(MonitorField::Speed), QStringLiteral("258"));
    // A tick of another timer is not monitoring's.
    emit rig.frame->monitorTimer().tick(2);
    QCOMPARE(rig.ports.line().writes().size(), std::size_t{4});
    // Stops the real timer, which the start set running, before the rig is taken down.
    rig.frame->monitorTimer().stop();
}

void MainFrameTest::menuCommandsOpenTheirDialogs() {
    Rig rig;
    rig.frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.frame.get()));
    struct DialogCase {
        int command;
        const char* dialogClass;
    };
    const QList<DialogCase> cases = {{32771, "axiora::CCommPortDlg"},
                                     {32773, "axiora::COnlineModelDlg"},
                                     {32790, "axiora::COfflineModelDlg"},
                                     {57664, "axiora::CAboutDlg"}};
    for (const DialogCase& c : cases) {
        // A fresh string for each case, so that a dialog which fails to open cannot pass on the
        // name left by the one before it.
        auto opened = std::make_shared<QString>();
        closeDialogWhenOpen(opened, 100);
        // trigger returns once the helper armed above has cancelled the dialog, so the name can be
        // compared right after it.
        rig.action(c.command)->trigger();
        QCOMPARE(*opened, QString::fromLatin1(c.dialogClass));
    }
    // Cancelled dialogs leave no model set: the rules are those of the start.
    QCOMPARE(enabledIds(rig), with(kAlways, {32771, 32773, 32790, 57664}));
}

void MainFrameTest::openEditorCarriesTheCheckMark() {
    Rig rig;
    rig.records.model.offlineSelected = true;
    rig.records.model.moduleKind = 1;
    rig.frame->setOpenEditor(32777);
    for (int id : {32775, 32776, 32777, 32778, 32779}) {
        // The mark is exclusive: with 32777 open, the other four editor items must be unchecked,
        // not just this one checked.
        QCOMPARE(rig.action(id)->isChecked(), id == 32777);
    }
    rig.frame->setOpenEditor(kNoEditorOpen);
    for (int id : {32775, 32776, 32777, 32778, 32779}) {
        QVERIFY(!rig.action(id)->isChecked());
    }
    // "Speed Data" shows the hidden speed editor and marks its item; closing the editor clears it.
    rig.action(32779)->trigger();
    QVERIFY(rig.frame->speedEditor().isVisible());
    QVERIFY(rig.action(32779)->isChecked());
    // The button named "2" closes the editor. The mark has to go with it although setOpenEditor is
    // not called here.
    rig.frame->speedEditor().findChild<QPushButton*>(QStringLiteral("2"))->click();
    QVERIFY(!rig.frame->speedEditor().isVisible());
    QVERIFY(!rig.action(32779)->isChecked());
}

void MainFrameTest::viewItemsShowAndHideTheBars() {
    Rig rig;
    rig.frame->show();
    // A child widget counts as visible only while its window is shown, so without this the checks
    // on the bars would fail whatever the menu items did.
    QVERIFY(QTest::qWaitForWindowExposed(rig.frame.get()));
    QAction* toolBarItem = rig.action(59392);
    QAction* statusBarItem = rig.action(59393);
    QVERIFY(toolBarItem->isChecked() && statusBarItem->isChecked());
    toolBarItem->trigger();
    QVERIFY(!rig.frame->toolBar().isVisible());
    QVERIFY(!toolBarItem->isChecked());
    statusBarItem->trigger();
    QVERIFY(!rig.frame->statusBar()->isVisible());
    toolBarItem->trigger();
    statusBarItem->trigger();
    QVERIFY(rig.frame->toolBar().isVisible() && rig.frame->statusBar()->isVisible());
    // Hiding the toolbar another way clears the mark too.
    rig.frame->toolBar().hide();
    // The mark must follow the bar's real visibility and not just the clicks on the item.
    // Otherwise the next click would try to hide a bar that is already hidden.
    QVERIFY(!toolBarItem->isChecked());
}

void MainFrameTest::commandPanelStartsAsTheFormSays() {
    Rig rig;
    CommandPanelWidget& panel = rig.panel();
    QCOMPARE(panel.objectName(), QStringLiteral("103"));
    QVERIFY(panel.findChild<QWidget*>(QStringLiteral("102")) != nullptr);

    struct ButtonCase {
        int id;
        QString caption;
        QString tip;
    };
    const QList<ButtonCase> buttons = {
        {1284, "AST", "Auto Start"},
        {1294, "INT", "Linear Interpolation"},
        {1286, "STP", "Stop"},
        {1287, "ORG", "Origin Return"},
        {1288, "FLT", "Floating Point Set"},
        {1282, "RES", "Reset"},
        {6059, "OFF", "Inhibit Release"},
        {1290, "RTP", "Return To Position"},
        {1291, "MPG ", "MPG Enable"},
        {1292, "NM", "Next Move"},
        {1293, "MOF", "M Code OFF"},
        {1308, "TEA", "Position Teaching"},
        {6007, "VLT", "Speed Teaching"},
        {1305, "PRE", "Current Position Preset"},
        {6009, "VCG", "Speed Change"},
        {1307, "OR", "Speed Override"},
        {1306, "SMC", "Next Step No. Set"},
        {1310, "INC+", "Inching"},
        {1309, "INC-", "Inching"},
        {1301, "<<", "High speed jog(backward)"},
        {1302, "<", "Low speed jog(backward)"},
        {1304, ">>", "High speed jog(forward)"},
        {1303, ">", "Low speed jog(forward)"},
    };
    // Keeps the table complete: a command button added to the panel without a row here changes the
    // count and fails the test. Captions are compared exactly, so the trailing space in "MPG "
    // counts.
    QCOMPARE(CommandPanelWidget::commandButtonIds().size(), buttons.size());
    for (const ButtonCase& c : buttons) {
        auto* button = panel.findChild<QPushButton*>(QString::number(c.id));
        QVERIFY2(button != nullptr, qPrintable(QString::number(c.id)));
        QCOMPARE(button->text(), c.caption);
        QCOMPARE(button->toolTip(), c.tip);
        // The command buttons are enabled from the start, with no model set, unlike the value
        // fields and axis controls checked further down.
        QVERIFY(button->isEnabled());
    }
    // Button rows: ORG AST INT RTP side by side, FLT under ORG.
    auto geometry = [&panel](int id) { return panel.findChild<QWidget*>(QString::number(id))->geometry(); };
    QCOMPARE(geometry(1284).y(), geometry(1287).y());
    QVERIFY(geometry(1287).right() < geometry(1284).left());
    QVERIFY(geometry(1284).right() < geometry(1294).left());
    QCOMPARE(geometry(1288).x(), geometry(1287).x());
    QVERIFY(geometry(1288).top() > geometry(1287).bottom());
    QVERIFY(geometry(1301).height() > geometry(1287).height());  // jog buttons are 17 units tall

    const QList<QPair<int, QString>> fields = {{1295, "0"}, {1296, "0"}, {1297, "1"},
                                               {1298, "0"}, {1299, "0"}, {6005, "0"},
                                               {6006, "1"}, {6008, "1"}, {1300, "1"}};
    for (const auto& [id, initial] : fields) {
        auto* field = panel.findChild<QLineEdit*>(QString::number(id));
        QVERIFY2(field != nullptr, qPrintable(QString::number(id)));
        QCOMPARE(field->text(), initial);
        QVERIFY(!field->isEnabled());
    }

    auto* monOn = panel.findChild<QPushButton*>(QStringLiteral("1289"));
    QCOMPARE(monOn->text(), QStringLiteral("Mon On"));
    QVERIFY(monOn->isEnabled());
    auto* xCheck = panel.findChild<QCheckBox*>(QStringLiteral("1011"));
    auto* yCheck = panel.findChild<QCheckBox*>(QStringLiteral("1012"));
    QCOMPARE(xCheck->text(), QStringLiteral("X "));
    QCOMPARE(yCheck->text(), QStringLiteral("Y "));
    // Both boxes are disabled and clear until a model is chosen, which is why the rig's
    // selectOnline has to enable them itself.
    QVERIFY(!xCheck->isEnabled() && !yCheck->isEnabled() && !xCheck->isChecked() && !yCheck->isChecked());
    auto* xCmd = panel.findChild<QRadioButton*>(QStringLiteral("1051"));
    auto* yCmd = panel.findChild<QRadioButton*>(QStringLiteral("1052"));
    QCOMPARE(xCmd->text(), QStringLiteral("X Cmd"));
    // X is chosen although neither button can be clicked yet, and the shared record must agree
    // with the button shown, as the check after this one confirms.
    QVERIFY(xCmd->isChecked() && !yCmd->isChecked() && !xCmd->isEnabled() && !yCmd->isEnabled());
    QCOMPARE(rig.records.monitor.commandAxis, Axis::X);

    QStringList groups;
    for (const CFormGroupBox* box : panel.findChildren<CFormGroupBox*>()) {
        groups << box->title();
    }
    // The titles are compared in the order in which findChildren meets the boxes, so building the
    // groups in another order fails here too.
    QCOMPARE(groups, (QStringList{"Mon Axis", "CMD Axis", "CMD", "JOG "}));
}

void MainFrameTest::commandPanelDocksLeftOrRight() {
    Rig rig;
    CommandPanelWidget& panel = rig.panel();
    QCOMPARE(rig.frame->dockWidgetArea(&panel), Qt::LeftDockWidgetArea);
    QVERIFY(panel.isAreaAllowed(Qt::RightDockWidgetArea));
    QVERIFY(!panel.isAreaAllowed(Qt::TopDockWidgetArea));
    // There is no menu item to bring a closed panel back, so it cannot be closed.
    QVERIFY(!(panel.features() & QDockWidget::DockWidgetClosable));
}

void MainFrameTest::statusBarHasSixPanes() {
    Rig rig;
    StatusPanes& panes = rig.frame->statusPanes();
    const QList<int> widths = {0, 90, 60, 60, 60, 50};
    const QList<PaneStyle> styles = {PaneStyle::NoBorders, PaneStyle::Normal,   PaneStyle::Normal,
                                     PaneStyle::Normal,    PaneStyle::Disabled, PaneStyle::Disabled};
    // The index is cast to StatusPane, so widths and styles must follow the order of its values.
    // The first pane's 0 is a placeholder: widths are checked from index 1 on.
    for (int i = 0; i < 6; ++i) {
        const StatusPaneLabel& pane = panes.pane(static_cast<StatusPane>(i));
        QCOMPARE(pane.objectName(), QStringLiteral("pane%1").arg(i));
        QCOMPARE(pane.paneStyle(), styles[i]);
        if (i > 0) {
            // The widths of the 8-point form font, grown with the font in use.
            QCOMPARE(pane.width(), panes.scaledWidth(widths[i]));
            // Scaling may only widen a pane. A font smaller than the form's must not bring it
            // below the listed width.
            QVERIFY(pane.width() >= widths[i]);
            QVERIFY(pane.paneText().isEmpty());
        }
    }
    QCOMPARE(panes.pane(StatusPane::Prompt).text(), QStringLiteral(" "));

    // A disabled pane keeps its text without drawing it, until it is switched to the normal style.
    panes.setPaneText(StatusPane::SlotOrVersion, "버전 : 2.5");
    // text is what the pane draws and paneText what it has been given; the two differ while the
    // style is Disabled.
    QCOMPARE(panes.pane(StatusPane::SlotOrVersion).text(), QString());
    panes.setPaneStyle(StatusPane::SlotOrVersion, PaneStyle::Normal, 60);
    QCOMPARE(panes.pane(StatusPane::SlotOrVersion).text(), QStringLiteral("버전 : 2.5"));
    // The last argument replaces the pane's base width: this one was listed with 60 or less above
    // and must now measure 80, scaled for the font.
    panes.setPaneStyle(StatusPane::Version, PaneStyle::Normal, 80);
    QCOMPARE(panes.pane(StatusPane::Version).width(), panes.scaledWidth(80));
    // A text longer than its pane widens the pane instead of being cut.
    StatusPaneLabel& cpu = panes.pane(StatusPane::CpuType);
    panes.setPaneText(StatusPane::CpuType, "TB40(TC500) and a long tail");
    QVERIFY(cpu.width() >= cpu.fontMetrics().horizontalAdvance(cpu.text()));
    panes.setPaneText(StatusPane::CpuType, "    TA40");
    // The widening does not stick: with a short text the pane returns to its scaled base width of
    // 60.
    QCOMPARE(cpu.width(), panes.scaledWidth(60));
}

void MainFrameTest::clientAreaSplitsIntoTheTwoPanes() {
    Rig rig;
    QSplitter& splitter = rig.frame->splitter();
    QCOMPARE(rig.frame->centralWidget(), &splitter);
    QCOMPARE(splitter.count(), 2);
    // The X pane is first and the Y pane second. The profile test relies on this when it compares
    // sizes()[0] with the XVIEW section and sizes()[1] with YVIEW.
    QCOMPARE(splitter.widget(0)->objectName(), QStringLiteral("CPX_MON"));
    QCOMPARE(splitter.widget(1)->objectName(), QStringLiteral("CPY_MON"));
    QCOMPARE(rig.frame->xView().fieldText(MonitorField::Title), QStringLiteral("X Axis Monitor"));
    QCOMPARE(rig.frame->yView().fieldText(MonitorField::Title), QStringLiteral("Y Axis Monitor"));
}

void MainFrameTest::firstRunUsesTheDefaults() {
    Rig rig;
    QCOMPARE(rig.records.comm.portIndex, 1);  // "COM2"
    rig.frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.frame.get()));
    const QList<int> sizes = rig.frame->splitter().sizes();
    QVERIFY(sizes[0] > 0);
    // An odd number of pixels cannot be halved: 701 would split into 351 and 350, so a difference
    // of one is accepted.
    QVERIFY(qAbs(sizes[0] - sizes[1]) <= 1);
}

void MainFrameTest::profileIsWrittenAtCloseAndReadAtNextStart() {
    QRect placed;
    QList<int> savedSizes;
    {
        Rig rig;
        // Large enough for the window's content in whatever font the machine gives it.
        placed = QRect(QPoint(40, 30), QSize(900, 640).expandedTo(rig.frame->minimumSizeHint()));
        rig.frame->setGeometry(placed);
        rig.frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(rig.frame.get()));
        // The splitter treats these numbers as shares of the room it has, so the widths that
        // result may differ from 250 and 400. They are read back after the layout has settled and
        // used as the expected values.
        rig.frame->splitter().setSizes({250, 400});
        QCoreApplication::processEvents();
        savedSizes = rig.frame->splitter().sizes();
        rig.records.comm.portIndex = 3;
        // Closing the window is what writes the profile, so the port index must be changed in the
        // records before this.
        QVERIFY(rig.frame->close());
    }

    QSettings store = profileStore();
    QCOMPARE(store.value("COMM/PORTNO").toInt(), 3);
    for (const char* section : {"ENV", "DLG", "XVIEW", "YVIEW"}) {
        for (const char* key : kPlacementKeys) {
            QVERIFY2(store.contains(QStringLiteral("%1/%2").arg(section, key)),
                     qPrintable(QString(section) + key));
        }
        QCOMPARE(store.value(QStringLiteral("%1/length").arg(section)).toInt(), 44);
    }
    // 1 stands for a window closed in its normal state; maximisedWindowComesBackMaximised finds 3
    // in the same key.
    QCOMPARE(store.value("ENV/showCmd").toInt(), 1);
    QCOMPARE(store.value("ENV/rcNormalPositionleft").toInt(), placed.left());
    QCOMPARE(store.value("ENV/rcNormalPositiontop").toInt(), placed.top());
    QCOMPARE(store.value("ENV/rcNormalPositionright").toInt(), placed.right());
    QCOMPARE(store.value("ENV/rcNormalPositionbottom").toInt(), placed.bottom());
    // The saved right edge is inclusive, as in QRect, hence the + 1: a pane from 0 to 249 is 250
    // wide.
    const int xWidth = store.value("XVIEW/rcNormalPositionright").toInt() -
                       store.value("XVIEW/rcNormalPositionleft").toInt() + 1;
    const int yWidth = store.value("YVIEW/rcNormalPositionright").toInt() -
                       store.value("YVIEW/rcNormalPositionleft").toInt() + 1;
    QCOMPARE(xWidth, savedSizes[0]);
    QCOMPARE(yWidth, savedSizes[1]);

    Rig next;
    QCOMPARE(next.records.comm.portIndex, 3);
    // Checked before show, so the placement must have been applied while the frame was being
    // built. The splitter's sizes are compared only after the window is exposed, when the layout
    // has given it its room.
    QCOMPARE(next.frame->geometry(), placed);
    next.frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(next.frame.get()));
    QCOMPARE(next.frame->splitter().sizes(), savedSizes);
    QCOMPARE(next.frame->dockWidgetArea(&next.panel()), Qt::LeftDockWidgetArea);

    // The panel moved to the right edge comes back there.
    next.frame->addDockWidget(Qt::RightDockWidgetArea, &next.panel());
    QCoreApplication::processEvents();
    QVERIFY(next.frame->close());
    // Built while the frame before it still exists, closed but not destroyed, so the dock side
    // must have been saved by close and not by the destructor.
    Rig third;
    QCOMPARE(third.frame->dockWidgetArea(&third.panel()), Qt::RightDockWidgetArea);
}

void MainFrameTest::maximisedWindowComesBackMaximised() {
    const QRect normal(60, 50, 700, 560);
    {
        Rig rig;
        // Set before maximising, so that the window has a normal place to remember; the maximised
        // size must not overwrite it in the profile.
        rig.frame->setGeometry(normal);
        rig.frame->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(rig.frame.get()));
        // The window system may carry out the change some time after the call, so the state is
        // polled instead of read once.
        QTRY_VERIFY(rig.frame->isMaximized());
        QVERIFY(rig.frame->close());
    }
    QSettings store = profileStore();
    QCOMPARE(store.value("ENV/showCmd").toInt(), 3);
    // The normal place is kept for when the window is restored.
    QCOMPARE(store.value("ENV/rcNormalPositionleft").toInt(), normal.left());
    QCOMPARE(store.value("ENV/rcNormalPositionright").toInt(), normal.right());

    Rig next;
    // The frame takes its normal geometry when it is built, and showAsPlaced then applies the
    // saved state. The order of the checks matters, since a maximised window no longer has this
    // geometry.
    QCOMPARE(next.frame->geometry(), normal);
    next.frame->showAsPlaced();
    QTRY_VERIFY(next.frame->isMaximized());
}

void MainFrameTest::brokenProfileValuesFallBack() {
    {
        // The values must be in the store before the rig is built, because the frame reads its
        // profile during construction.
        QSettings store = profileStore();
        store.setValue("COMM/PORTNO", 9);
        store.setValue("ENV/length", 44);  // a placement without its other keys: all 100
        store.setValue("XVIEW/rcNormalPositionleft", 0);
        // By the inclusive rule this is a width of -50 - 0 + 1 = -49, which no pane can have. Both
        // panes must still come up with some width.
        store.setValue("XVIEW/rcNormalPositionright", -50);
        store.sync();
    }
    Rig rig;
    // 9 is not accepted as a port index, so the first-run value of 1 is used instead.
    QCOMPARE(rig.records.comm.portIndex, 1);
    // A 1 x 1 window would be lost on the screen: the window keeps a usable size.
    QVERIFY(rig.frame->width() > 100 && rig.frame->height() > 100);
    rig.frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.frame.get()));
    for (int size : rig.frame->splitter().sizes()) {
        QVERIFY(size > 0);
    }
}

void MainFrameTest::titleShowsTheDocumentBeforeTheProgram() {
    Rig rig;
    // "[*]" is where a modified data set shows its mark.
    QCOMPARE(rig.frame->windowTitle(), QStringLiteral("Untitled[*] - Axiora "));
    rig.frame->setDocumentTitle(QStringLiteral("/tmp/axis.pls"));
    QCOMPARE(rig.frame->windowTitle(), QStringLiteral("/tmp/axis.pls[*] - Axiora "));
}

// The command line gives a name in the system's encoding, which need not be valid text: the file
// it names is the one loaded.
void MainFrameTest::aNamedFileWhoseNameIsNoValidTextLoads() {
    Rig rig;
    QTemporaryDir folder;
    // The lone byte \xe9 is not valid UTF-8, so a trip through QString could change the name. The
    // path is therefore handed to the frame as a filesystem path. The escape ends at the dot,
    // which is not a hexadecimal digit.
    const std::filesystem::path raw = std::filesystem::path(folder.path().toStdString()) / "caf\xe9.pls";
    AxisDataSet stored = makeDefaultDataSet();
    // The mark looked for in the records after the open; it shows that this file's content arrived
    // and not merely that the signal was sent.
    stored.speeds[5] = 555;
    QCOMPARE(saveDataSet(raw, stored), FileResult::Done);
    QSignalSpy opened(rig.frame.get(), &CMainFrame::documentOpenRequested);
    rig.frame->requestDocumentOpen(raw);
    QCOMPARE(opened.count(), 1);
    QVERIFY(rig.messages.shown.empty());
    QCOMPARE(rig.records.data.speeds[5], std::uint16_t{555});
}

void MainFrameTest::namedAndDroppedFilesReachTheDocumentOpen() {
    Rig rig;
    QSignalSpy opened(rig.frame.get(), &CMainFrame::documentOpenRequested);
    // The file need not exist: what is checked is that the signal carries the name given, and
    // messages go to the recorder instead of a box that would wait for a user.
    rig.frame->requestDocumentOpen(QStringLiteral("/data/line1.pls"));
    QCOMPARE(opened.count(), 1);
    // takeFirst also empties the spy, so the count of 1 after the drop belongs to the drop alone.
    QCOMPARE(opened.takeFirst().at(0).toString(), QStringLiteral("/data/line1.pls"));

    QVERIFY(rig.frame->acceptDrops());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/data/a.pls")), QUrl::fromLocalFile("/data/b.pls")});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(rig.frame.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(rig.frame.get(), &drop);
    // Two files are dropped and one open is requested, for the first of them, since the program
    // holds one document at a time.
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.takeFirst().at(0).toString(), QStringLiteral("/data/a.pls"));

    // Text that is not a file is refused.
    QMimeData plain;
    plain.setText(QStringLiteral("hello"));
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &plain, Qt::LeftButton, Qt::NoModifier);
    // Starts from refused, so the final check can fail only if the frame's handler accepts the
    // event.
    refused.setAccepted(false);
    QCoreApplication::sendEvent(rig.frame.get(), &refused);
    QVERIFY(!refused.isAccepted());
}

void MainFrameTest::aboutBoxShowsTheProgram() {
    CAboutDlg about(nullptr);
    QCOMPARE(about.windowTitle(), QStringLiteral("Axiora"));
    QStringList texts;
    for (const QLabel* label : about.findChildren<QLabel*>()) {
        texts << label->text();
    }
    QVERIFY(texts.contains(QStringLiteral("Axiora for Windows 95/98")));
    // Matches the form of the version line, three numbers with dots, so a new release number does
    // not break the test.
    const QRegularExpression versionLine(QStringLiteral("^Version \\d+\\.\\d+\\.\\d+$"));
    QVERIFY2(texts.indexOf(versionLine) >= 0, qPrintable(texts.join(QLatin1Char('|'))));
    auto* icon = about.findChild<QLabel*>(QStringLiteral("icon"));
    QVERIFY(icon != nullptr && !icon->pixmap().isNull());
    auto* ok = about.findChild<QPushButton*>(QStringLiteral("1"));
    QVERIFY(ok != nullptr);
    about.show();
    // The box is shown without blocking, so the test itself can click OK and then read the result.
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(about.result(), int(QDialog::Accepted));
}

void MainFrameTest::f6MovesBetweenThePanes() {
    Rig rig;
    rig.frame->show();
    // The application has a focus widget only while one of its windows is active, so the
    // comparisons below need more than an exposed window.
    QVERIFY(QTest::qWaitForWindowActive(rig.frame.get()));
    rig.frame->xView().setFocus();
    QTest::keyClick(rig.frame.get(), Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&rig.frame->yView()));
    QTest::keyClick(rig.frame.get(), Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&rig.frame->xView()));
}

// "Print to PDF..." names the file it wrote in the status bar, and a file it could not write is
// named in a message instead.
void MainFrameTest::printToPdfNamesTheWrittenFile() {
    QTemporaryDir dir;
    // The folder "missing" is never created, so the second file cannot be written and takes the
    // failing path.
    const std::pair<QString, bool> cases[] = {{QStringLiteral("pages.pdf"), true},
                                              {QStringLiteral("missing/pages.pdf"), false}};
    for (const auto& [name, written] : cases) {
        Rig rig;
        rig.records.model.offlineSelected = true;
        rig.frame->refreshCommandStates();
        const QString path = dir.filePath(name);
        // Stands in for the file dialog and returns the path at once, so nothing waits for a user
        // to choose a name. The path is captured by reference and is read while the trigger below
        // runs.
        rig.frame->printCommand().setPdfFileChooser([&path](QWidget*) { return path; });
        // Queued before the trigger and run by the event loop of the print dialog, since the
        // trigger does not return while that dialog is open. The dialog is found by its object
        // name "187", and its button "6062" starts the PDF output.
        QTimer::singleShot(0, [] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == QStringLiteral("187") && widget->isVisible()) {
                    widget->findChild<QPushButton*>(QStringLiteral("6062"))->click();
                }
            }
        });
        rig.action(57607)->trigger();
        const QString shown = rig.frame->statusBar()->currentMessage();
        // The disk is checked as well as the texts, so a success message without a file behind it
        // would fail.
        QCOMPARE(QFile::exists(path), written);
        if (written) {
            QCOMPARE(shown, QStringLiteral("Printed to ") + QDir::toNativeSeparators(path));
            QVERIFY(rig.messages.texts().empty());
        } else {
            // A failure leaves the status bar empty and gives exactly one message, so the two ways
            // of reporting do not mix.
            QCOMPARE(shown, QString());
            QCOMPARE(rig.messages.texts().size(), std::size_t{1});
        }
    }
}

}  // namespace axiora

// Supplies main with the application object that widgets need. The moc file is included after it
// because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(axiora::MainFrameTest)
#include "main_frame_qtest.moc"
