// Stop Axes on the in-process simulated PLC, on the virtual clock: STP goes to every monitored axis
// (the frames the module takes), it refuses as the STP button does, and the status bar says how each
// axis took it. Its key, Ctrl+L and Ctrl+K act from the grid editors and the trend window as from the
// main window, and the grids and lists keep their own Ctrl+A.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <string>
#include <string_view>
#include <vector>

#include "app/qt/command_panel_widget.h"
#include "app/qt/main_frame.h"
#include "editors/qt/grid_control.h"
#include "editors/qt/pos_data_dialog.h"
#include "interfaces/online_dialog_controls.h"
#include "module/qt/online_model_dialog.h"
#include "monitor/qt/qt_monitor_timer.h"
#include "monitor/qt/trend_window.h"
#include "records/shared_records.h"
#include "resources/strings.h"
#include "serial/comm_log.h"
#include "serial/qt/comm_log_window.h"
#include "sim/simulated_port.h"
#include "support/command_frames.h"
#include "support/message_recorder.h"
#include "support/qt/simulated_window.h"
#include "support/virtual_clock.h"

namespace axiora {
namespace {

// The bytes of a trace line's request ("... #7 command -> 02 25 43 ... |.%C...|"); empty for a reply or
// a request of another kind.
test::Bytes requestBytes(std::string_view line, std::string_view kind) {
    const std::size_t arrow = line.find(" -> ");
    if (arrow == std::string_view::npos || line.substr(0, arrow).find(kind) == std::string_view::npos) {
        return {};
    }
    const std::size_t bar = line.find('|', arrow);
    const QString hex = QString::fromLatin1(line.substr(arrow + 4, bar - arrow - 4));
    test::Bytes bytes;
    for (const QString& pair : hex.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bytes.push_back(static_cast<std::uint8_t>(pair.toUInt(nullptr, 16)));
    }
    return bytes;
}

// The communication log the window shows, made before the window.
struct WithCommLog {
    CommLog log;
};

// The window on the simulated PLC with the command requests the module took, and Stop Axes.
struct SimulatedWindow : WithCommLog, test::SimulatedWindow {
    explicit SimulatedWindow(const sim::SimConfig& config = {}) : test::SimulatedWindow(config, &log) {
        ports.simulator().setTrace([this](std::string_view line) {
            const test::Bytes command = requestBytes(line, " command ");
            if (!command.empty()) {
                commands.push_back(command);
            }
        });
    }

    // Both axes monitored, monitoring started.
    void monitorBoth(AccessPath path) {
        selectOnline(path);
        click(PanelControl::XCheck);
        click(PanelControl::YCheck);
        click(PanelControl::MonButton);
        ticks(4);
    }

    void stopAxes() {
        commands.clear();
        messages.clear();
        frame.commandAction(Command::StopAxes)->trigger();
    }
    std::string statusText() { return frame.statusBar()->currentMessage().toStdString(); }

    // STP for `axis` as the module takes it on the path (the module in slot 0).
    test::Bytes stpFrame(Axis axis) const {
        return records.model.viaCpu() ? test::cpuCommandFrame("00", axis, "A2", std::string(14, '0'))
                                      : test::directCommandHeader(axis, "A2", "000");
    }

    std::vector<test::Bytes> commands;  // the command requests the module took
};

std::string textOf(TextId id) {
    return std::string(text(id));
}

// The class of the modal dialog that opens within a few turns of the event loop, after it is
// cancelled; empty when none opened.
struct ModalWatch {
    QString opened;
    void arm(int attempts = 20) {
        QTimer::singleShot(10, [this, attempts] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                if (attempts > 0) {
                    arm(attempts - 1);
                }
                return;
            }
            opened = QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        });
    }
};

// Makes `window` the active one, with the focus on `focus` (null: where the window puts it).
bool activate(QWidget* window, QWidget* focus) {
    window->show();
    window->raise();
    window->activateWindow();
    // The window's handle may count as active before the activation has reached the application.
    if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; })) {
        return false;
    }
    if (focus != nullptr) {
        focus->setFocus();
        return QApplication::focusWidget() == focus;
    }
    return QApplication::activeWindow() == window;
}

// Where a key pressed in the active window goes.
QWidget* keyTarget() {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus : QApplication::activeWindow();
}

}  // namespace

class StopAxesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void paths_data();
    void stopsEveryMonitoredAxis_data() { paths_data(); }
    void stopsEveryMonitoredAxis();
    void refusesAsTheStpButtonDoesBeforeMonitoring();
    void saysPerAxisWhichTookTheStop();
    void aFailedStopIsReportedAndHaltsMonitoring();
    void theKeysActFromEveryWindow();

  private:
    QTemporaryDir profileDir_;
};

void StopAxesTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(profileDir_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profileDir_.path());
}

void StopAxesTest::paths_data() {
    QTest::addColumn<int>("path");
    QTest::newRow("direct") << static_cast<int>(AccessPath::Direct);
    QTest::newRow("via CPU") << static_cast<int>(AccessPath::ViaCpu);
}

// Both axes jog; with "Y Cmd" chosen, Stop Axes sends STP to X and to Y, both stop, and the command
// axis stays Y.
void StopAxesTest::stopsEveryMonitoredAxis() {
    QFETCH(int, path);
    SimulatedWindow window;
    window.monitorBoth(static_cast<AccessPath>(path));
    QCOMPARE(window.records.model.slot, 0);
    window.click(PanelControl::YCmd);
    window.axis(Axis::X).startJog(true, false);
    window.axis(Axis::Y).startJog(false, true);
    window.ticks(4);  // both panes see their axis busy
    QVERIFY(window.axis(Axis::X).busy() && window.axis(Axis::Y).busy());

    window.stopAxes();
    QCOMPARE(window.commands, (std::vector<test::Bytes>{window.stpFrame(Axis::X), window.stpFrame(Axis::Y)}));
    QVERIFY(window.messages.shown.empty());
    QCOMPARE(window.statusText(), std::string("X: stopped, Y: stopped"));
    QCOMPARE(window.records.monitor.commandAxis, Axis::Y);
    QVERIFY(window.frame.monitorTimer().isRunning());
    window.ticks(40);
    QVERIFY(!window.axis(Axis::X).busy());
    QVERIFY(!window.axis(Axis::Y).busy());
}

// Before an online selection and before "Mon On": the STP button's one box, nothing sent, nothing
// said per axis.
void StopAxesTest::refusesAsTheStpButtonDoesBeforeMonitoring() {
    SimulatedWindow window;
    window.stopAxes();
    QCOMPARE(window.messages.texts(), std::vector<std::string>{textOf(TextId::OnlineSelectionRequired)});

    window.selectOnline(AccessPath::Direct);
    QVERIFY(window.records.model.onlineSelected);
    window.click(PanelControl::XCheck);
    window.click(PanelControl::YCheck);
    window.stopAxes();
    QCOMPARE(window.messages.texts(), std::vector<std::string>{textOf(TextId::MonitoringNotStarted)});
    QCOMPARE(window.messages.shown[0].caption, std::string());  // a plain box, as the button's
    QVERIFY(window.commands.empty());
    QCOMPARE(window.statusText(), std::string());

    // The STP button, pressed the same way, shows the same.
    window.messages.clear();
    window.click(PanelControl::Stp);
    QCOMPARE(window.messages.texts(), std::vector<std::string>{textOf(TextId::MonitoringNotStarted)});
}

// Only X runs: X takes the stop, Y is refused with the STP button's error box (once per refused axis)
// and the status bar says which; a refusal leaves the monitor timer running.
void StopAxesTest::saysPerAxisWhichTookTheStop() {
    SimulatedWindow window;
    window.monitorBoth(AccessPath::ViaCpu);
    window.axis(Axis::X).startJog(false, false);
    window.ticks(4);

    window.stopAxes();
    QCOMPARE(window.commands, std::vector<test::Bytes>{window.stpFrame(Axis::X)});
    QCOMPARE(window.messages.shown,
             (std::vector<test::ShownMessage>{{"Operation Mode Error", textOf(TextId::OnlyBusyOn), true}}));
    QCOMPARE(window.statusText(), std::string("X: stopped, Y: refused (Only available during BUSY ON)"));
    QVERIFY(window.frame.monitorTimer().isRunning());

    // Only Y monitored and at rest: one refusal, no word of X, which jogs unmonitored.
    SimulatedWindow onlyY;
    onlyY.selectOnline(AccessPath::ViaCpu);
    onlyY.click(PanelControl::YCheck);
    onlyY.click(PanelControl::MonButton);
    onlyY.axis(Axis::X).startJog(false, false);
    onlyY.ticks(4);
    onlyY.stopAxes();
    QVERIFY(onlyY.commands.empty());
    QCOMPARE(onlyY.messages.texts(), std::vector<std::string>{textOf(TextId::OnlyBusyOn)});
    QCOMPARE(onlyY.statusText(), std::string("Y: refused (Only available during BUSY ON)"));
    QVERIFY(onlyY.axis(Axis::X).busy());
}

// The module does not answer X's stop: X's failure box halts monitoring, and Y's stop still goes
// out (monitoring is still on) and is taken.
void StopAxesTest::aFailedStopIsReportedAndHaltsMonitoring() {
    SimulatedWindow window;
    window.monitorBoth(AccessPath::Direct);
    window.axis(Axis::X).startJog(false, false);
    window.axis(Axis::Y).startJog(false, false);
    window.ticks(4);
    window.ports.simulator().faults().add(
        sim::FaultRule{std::nullopt, sim::RequestKind::Command, 1, sim::Fault{sim::FaultKind::NoReply, 0}});

    window.stopAxes();
    QCOMPARE(window.commands, (std::vector<test::Bytes>{window.stpFrame(Axis::X), window.stpFrame(Axis::Y)}));
    QCOMPARE(window.messages.texts(), std::vector<std::string>{textOf(TextId::CommandReadFailure3)});
    QCOMPARE(window.statusText(), std::string("X: failed (Data reading failure), Y: stopped"));
    QVERIFY(!window.frame.monitorTimer().isRunning());
    QVERIFY(window.axis(Axis::X).busy());
}

// Ctrl+L and Ctrl+K from the position editor and the trend window; Ctrl+A still selects the whole
// grid and the whole log; F12 stops the axes from both windows while monitoring runs.
void StopAxesTest::theKeysActFromEveryWindow() {
    SimulatedWindow window;
    window.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.frame));
    window.selectOnline(AccessPath::Direct);
    window.frame.commandAction(Command::XAxisPositionData)->trigger();
    window.frame.commandAction(Command::ViewTrend)->trigger();
    CPosDataDlg& editor = window.frame.positionEditor();
    CTrendWnd* trend = window.frame.trendWindow();
    QVERIFY(trend != nullptr);
    QVERIFY(editor.isVisible());

    struct Place {
        const char* name;
        QWidget* window;
        QWidget* focus;
    };
    const Place places[] = {{"position editor", &editor, &editor.grid()}, {"trend window", trend, nullptr}};
    for (const Place& place : places) {
        // Ctrl+L shows the communication log.
        if (window.frame.commLogWindow() != nullptr) {
            window.frame.commLogWindow()->hide();
        }
        QVERIFY2(activate(place.window, place.focus), place.name);
        QTest::keyClick(keyTarget(), Qt::Key_L, Qt::ControlModifier);
        QVERIFY2(window.frame.commLogWindow() != nullptr && window.frame.commLogWindow()->isVisible(),
                 place.name);

        // Ctrl+K opens "Comm. Item".
        QVERIFY2(activate(place.window, place.focus), place.name);
        ModalWatch watch;
        watch.arm();
        QTest::keyClick(keyTarget(), Qt::Key_K, Qt::ControlModifier);
        QTRY_COMPARE(watch.opened, QStringLiteral("axiora::CCommItemDlg"));
    }

    // In the grid, Ctrl+A selects every cell; it opens no parameter editor.
    QVERIFY(activate(&editor, &editor.grid()));
    ModalWatch watch;
    watch.arm(5);
    QTest::keyClick(&editor.grid(), Qt::Key_A, Qt::ControlModifier);
    QTest::qWait(100);
    QCOMPARE(watch.opened, QString());
    const QAbstractItemModel* cells = editor.grid().model();
    QCOMPARE(editor.grid().selectionModel()->selectedIndexes().size(),
             cells->rowCount() * cells->columnCount());
    // So does the log's list.
    for (const char* meaning : {"status X", "status Y", "status X"}) {
        window.log.addLine(
            LogLine{0, LogDirection::Note, FramePath::None, TrafficKind::Status, false, {}, meaning});
    }
    QTableView& lines = window.frame.commLogWindow()->table();
    QTRY_COMPARE(lines.model()->rowCount(), 3);
    QVERIFY(activate(window.frame.commLogWindow(), &lines));
    watch.arm(5);
    QTest::keyClick(&lines, Qt::Key_A, Qt::ControlModifier);
    QTest::qWait(100);
    QCOMPARE(watch.opened, QString());
    QCOMPARE(lines.selectionModel()->selectedRows().size(), lines.model()->rowCount());

    // Monitoring with X jogging: F12 from either window stops it.
    window.click(PanelControl::XCheck);
    window.click(PanelControl::MonButton);
    window.ticks(2);
    for (const Place& place : places) {
        window.axis(Axis::X).startJog(false, false);
        window.ticks(4);
        window.commands.clear();
        QVERIFY2(activate(place.window, place.focus), place.name);
        QTest::keyClick(keyTarget(), Qt::Key_F12);
        QCOMPARE(window.commands, std::vector<test::Bytes>{window.stpFrame(Axis::X)});
        QCOMPARE(window.statusText(), std::string("X: stopped"));
        window.ticks(40);
        QVERIFY2(!window.axis(Axis::X).busy(), place.name);
    }
}

}  // namespace axiora

QTEST_MAIN(axiora::StopAxesTest)
#include "stop_axes_qtest.moc"
