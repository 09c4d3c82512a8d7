// The whole window on the in-process simulated PLC, as `axiora --simulate` runs it: the Online Model
// Set through its menu command, then "Mon On" with both axes, and the panes following the module as
// its axes move. With AXIORA_SCREENSHOT=<file.png> in the environment the window is saved there
// once both panes show their axes.
//
// Then, as `axiora --simulate --sample-data`: the module's program read into the document, AST and a
// jog drawn by the trend window, whose CSV holds the readings the panes showed, and Compare with
// Module after three cells were changed in the editors, which lists exactly those three and puts
// them back. AXIORA_TREND_SCREENSHOT and AXIORA_COMPARE_SCREENSHOT save those two windows.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtTest>
#include <algorithm>
#include <cstring>
#include <functional>
#include <set>

#include "app/qt/command_panel_widget.h"
#include "app/qt/main_frame.h"
#include "app/qt/status_panes.h"
#include "editors/position_editor_logic.h"
#include "editors/qt/compare_dialog.h"
#include "editors/qt/grid_control.h"
#include "editors/qt/grid_model.h"
#include "editors/qt/pos_data_dialog.h"
#include "editors/qt/speed_data_dialog.h"
#include "editors/speed_editor_logic.h"
#include "interfaces/online_dialog_controls.h"
#include "module/qt/module_search_panel.h"
#include "module/qt/online_model_dialog.h"
#include "monitor/qt/axis_monitor_view.h"
#include "monitor/qt/lamp_button.h"
#include "monitor/qt/qt_monitor_timer.h"
#include "monitor/qt/trend_window.h"
#include "monitor/trend_csv.h"
#include "monitor/trend_ring.h"
#include "platform/qt/device_map.h"
#include "platform/qt/port_search_source.h"
#include "records/shared_records.h"
#include "serial/comm_log.h"
#include "serial/qt/comm_log_model.h"
#include "serial/qt/comm_log_window.h"
#include "serial/qt/comm_port_dialog.h"
#include "serial/traffic_recorder.h"
#include "sim/simulated_port.h"
#include "support/message_recorder.h"
#include "support/virtual_clock.h"

namespace axiora {
namespace {

sim::SimConfig moduleWithProgram() {
    sim::SimConfig config;  // an M50-PX2 in slot 0, answering on both paths
    config.sampleData = true;
    config.originSet = true;
    return config;
}

void click(QWidget* dialog, int id) {
    const QString name = QString::number(id);
    auto* button = dialog->findChild<QAbstractButton*>(name);
    QVERIFY2(button != nullptr, qPrintable(name));
    QVERIFY2(button->isEnabled(), qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

void clickNamed(QWidget* dialog, const char* name) {
    auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name));
    QVERIFY2(button != nullptr, name);
    QVERIFY2(button->isEnabled(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

struct SimulatedProgram {
    SharedRecords records;
    test::VirtualClock clock;
    sim::SimulatedPortFactory ports{moduleWithProgram(), clock};
    test::MessageRecorder messages;
    // The program's communication log, as CMotaraApp keeps it.
    TrafficRecorder recorder{clock.tickMs()};
    CommLog log;
    ObservedPortFactory observedPorts{ports, recorder};
    bool logAttached = (recorder.addSink(log), true);
    // Find Module looks on the simulated line, as `axiora --simulate` has it.
    SingleLineSearch portSearch{observedPorts, QStringLiteral("simulated")};
    // The trend's times of day start at a fixed moment, so that its picture is the same on every run.
    CMainFrame frame{FrameEnvironment{records, observedPorts, clock, &messages, nullptr, &log, &portSearch,
                                      false, [] { return std::int64_t{1799049600000}; }}};

    QAbstractButton* panelButton(PanelControl control) { return frame.commandPanel().button(control); }

    // Runs a menu command whose modal dialog `steps` then works through; a dialog the steps leave open
    // is cancelled, so that a failed step cannot hang the test.
    void runDialogCommand(Command command, const std::function<void(QWidget*)>& steps) {
        whenDialogOpens(steps, 100);
        frame.commandAction(command)->trigger();
    }

    static void whenDialogOpens(const std::function<void(QWidget*)>& steps, int attempts) {
        QTimer::singleShot(10, [steps, attempts] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                if (attempts > 0) {
                    whenDialogOpens(steps, attempts - 1);
                }
                return;
            }
            steps(dialog);
            if (dialog->isVisible()) {
                dialog->reject();
            }
        });
    }

    // Online Model Set on the direct path: "Read Information" finds the M50-PX2, "OK" confirms it.
    void selectOnline() {
        runDialogCommand(Command::OnlineModelSet, [](QWidget* dialog) {
            click(dialog, online_dialog_id::kPlcDirect);
            click(dialog, online_dialog_id::kReadInformation);
            click(dialog, online_dialog_id::kOk);
        });
    }

    // One tick of the monitor timer after `ms` of the module's time.
    void tick(std::uint32_t ms) {
        clock.advance(ms);
        emit frame.monitorTimer().tick(kMonitorTimerId);
    }
};

}  // namespace

class SimulatedProgramTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void onlineModelSetThenMonitorBothAxes();
    void trendOfASampleProgramAndCompareWithModule();
    void theLogShowsDetectionABatchWriteAndMonOn();
    void findModuleInTheCommPortDialogTakesThePortAndPathThatAnswered();

  private:
    QTemporaryDir profileDir_;
};

void SimulatedProgramTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(profileDir_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profileDir_.path());
}

void SimulatedProgramTest::onlineModelSetThenMonitorBothAxes() {
    SimulatedProgram program;
    program.frame.resize(1000, 720);
    program.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.frame));

    // Online Model Set on the direct path: "Read Information" finds the M50-PX2, "OK" confirms it.
    bool dialogSeen = false;
    program.runDialogCommand(Command::OnlineModelSet, [&dialogSeen](QWidget* dialog) {
        QVERIFY(qobject_cast<COnlineModelDlg*>(dialog) != nullptr);
        dialogSeen = true;
        click(dialog, online_dialog_id::kPlcDirect);
        click(dialog, online_dialog_id::kReadInformation);
        click(dialog, online_dialog_id::kOk);
    });
    QVERIFY(dialogSeen);
    QCOMPARE(program.messages.texts(), std::vector<std::string>{"A M50-PX2 module is found"});
    QVERIFY(program.records.model.onlineSelected);
    StatusPanes& panes = program.frame.statusPanes();
    QCOMPARE(panes.pane(StatusPane::CpuType).text(), QStringLiteral("TB40(TC500)"));
    QCOMPARE(panes.pane(StatusPane::ModuleKind).text(), QStringLiteral("  Pulse 2"));
    // The window's rules follow the new selection by themselves.
    QVERIFY(program.frame.commandAction(Command::CommItem)->isEnabled());
    QVERIFY(program.frame.commandAction(Command::YAxisPositionData)->isEnabled());

    // "Mon On" with both axes.
    QTest::mouseClick(program.panelButton(PanelControl::XCheck), Qt::LeftButton);
    QTest::mouseClick(program.panelButton(PanelControl::YCheck), Qt::LeftButton);
    QTest::mouseClick(program.panelButton(PanelControl::MonButton), Qt::LeftButton);
    QVERIFY(program.messages.texts().size() == 1);
    QCOMPARE(program.panelButton(PanelControl::MonButton)->text(), QStringLiteral("Mon Off"));
    QVERIFY(program.frame.monitorTimer().isRunning());
    QVERIFY(!program.frame.commandAction(Command::OnlineModelSet)->isEnabled());
    CPX_MON& x = program.frame.xView();
    CPY_MON& y = program.frame.yView();
    QCOMPARE(x.fieldText(MonitorField::Title), QStringLiteral("X Axis Monitor(ONLINE)"));
    QCOMPARE(y.fieldText(MonitorField::Title), QStringLiteral("Y Axis Monitor(ONLINE)"));
    QCOMPARE(x.fieldText(MonitorField::Position), QStringLiteral("0"));
    QCOMPARE(x.fieldText(MonitorField::ErrorMsg), QStringLiteral("Normally operating."));
    QVERIFY(!x.lamp(3)->isLit());  // Busy
    QVERIFY(x.lamp(4)->isLit());   // CW

    // The module runs its program on X and jogs Y backward; the panes follow tick by tick.
    sim::SimulatedModule* module = program.ports.simulator().plc().directModule();
    QVERIFY(module != nullptr);
    module->axis(Axis::X)->autoStart();
    module->axis(Axis::Y)->startJog(true, true);
    for (int i = 0; i < 6; ++i) {
        program.tick(200);
    }
    QVERIFY(program.messages.texts().size() == 1);
    QVERIFY(x.lamp(3)->isLit());  // X is busy
    QVERIFY(y.lamp(5)->isLit());  // Y turns counter-clockwise
    QVERIFY(y.lamp(7)->isLit());  // at the high jog speed
    QVERIFY(x.fieldText(MonitorField::Position).toInt() != 0);
    QVERIFY(y.fieldText(MonitorField::Position).toInt() < 0);
    QVERIFY(y.fieldText(MonitorField::Speed).toInt() > 0);
    QCoreApplication::processEvents();

    const QByteArray screenshot = qgetenv("AXIORA_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        QVERIFY(program.frame.grab().save(QString::fromLocal8Bit(screenshot)));
    }

    // "Mon Off" hands the menus back.
    QTest::mouseClick(program.panelButton(PanelControl::MonButton), Qt::LeftButton);
    QVERIFY(!program.frame.monitorTimer().isRunning());
    QVERIFY(program.frame.commandAction(Command::OnlineModelSet)->isEnabled());
    QCOMPARE(x.fieldText(MonitorField::Title), QStringLiteral("X Axis Monitor(OFFLINE)"));
}

void SimulatedProgramTest::trendOfASampleProgramAndCompareWithModule() {
    SimulatedProgram program;
    program.frame.resize(1000, 720);
    program.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.frame));
    program.selectOnline();
    QVERIFY(program.records.model.onlineSelected);

    // The module's program into the document.
    program.runDialogCommand(Command::CommItem, [](QWidget* dialog) {
        click(dialog, 1324);  // Select All
        click(dialog, 1323);  // Read
    });
    const AxisDataSet asRead = program.records.data;
    QVERIFY(program.records.data.steps(Axis::X)[0].flags != 0);

    // AST on X, a high-speed jog forward on Y, the trend window open.
    QTest::mouseClick(program.panelButton(PanelControl::XCheck), Qt::LeftButton);
    QTest::mouseClick(program.panelButton(PanelControl::YCheck), Qt::LeftButton);
    QTest::mouseClick(program.panelButton(PanelControl::MonButton), Qt::LeftButton);
    QTest::mouseClick(program.panelButton(PanelControl::Ast), Qt::LeftButton);
    QTest::mouseClick(program.panelButton(PanelControl::YCmd), Qt::LeftButton);
    QTest::mouseClick(program.panelButton(PanelControl::JogHighForward), Qt::LeftButton);
    program.frame.commandAction(Command::ViewTrend)->trigger();
    CTrendWnd* trend = program.frame.trendWindow();
    QVERIFY(trend != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(trend));
    for (int i = 0; i < 60; ++i) {
        program.tick(200);
    }
    QCOMPARE(program.messages.texts().size(), std::size_t{2});  // found, read completed
    trend->redrawIfChanged();

    // Both curves move: X through its steps, Y along its jog.
    const auto distinctValues = [](QLineSeries* series) {
        std::set<double> values;
        for (const QPointF& point : series->points()) {
            values.insert(point.y());
        }
        return values.size();
    };
    QVERIFY(trend->curve(TrendCurve::XPosition)->count() >= 14);
    // Y's jog, a straight climb once at speed, is drawn with fewer points, but over the whole time.
    const QList<QPointF> yPositions = trend->curve(TrendCurve::YPosition)->points();
    QVERIFY(yPositions.size() >= 3);
    QVERIFY(yPositions.back().x() - yPositions.front().x() >= 10000);
    QVERIFY(distinctValues(trend->curve(TrendCurve::XPosition)) > 2);
    QVERIFY(distinctValues(trend->curve(TrendCurve::YPosition)) > 2);
    QVERIFY(distinctValues(trend->curve(TrendCurve::YSpeed)) >= 1);
    QVERIFY(trend->curve(TrendCurve::YSpeed)->points().back().y() > 0);

    // The CSV holds the readings the panes showed, the last of each axis as the pane shows it now.
    QTemporaryDir dir;
    const QString csvPath = dir.filePath(QStringLiteral("trend.csv"));
    QVERIFY(trend->exportCsv(csvPath));
    QFile csv(csvPath);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const std::vector<TrendSample> samples = program.frame.trendRing().samples();
    QCOMPARE(csv.readAll().toStdString(), trendCsv(samples));
    for (const Axis axis : kAxes) {
        const CAxisMonitorView& pane = axis == Axis::X
                                           ? static_cast<CAxisMonitorView&>(program.frame.xView())
                                           : static_cast<CAxisMonitorView&>(program.frame.yView());
        const auto last = std::find_if(samples.rbegin(), samples.rend(),
                                       [axis](const TrendSample& s) { return s.axis == axis; });
        QVERIFY(last != samples.rend());
        QCOMPARE(QString::number(last->position), pane.fieldText(MonitorField::Position));
        QCOMPARE(QString::number(last->speed), pane.fieldText(MonitorField::Speed));
        QCOMPARE(QString::number(last->step), pane.fieldText(MonitorField::StepNo));
    }
    trend->setSpanSeconds(10);
    QCOMPARE(trend->shownTime().endMs, static_cast<double>(samples.back().clockMs));
    QCOMPARE(trend->shownTime().widthMs(), 10000.0);
    trend->setCursorTime(static_cast<double>(samples.back().clockMs) - 3000);
    QVERIFY(trend->cursorText().contains(QStringLiteral("X: position")));
    const QByteArray trendShot = qgetenv("AXIORA_TREND_SCREENSHOT");
    if (!trendShot.isEmpty()) {
        QVERIFY(trend->grab().save(QString::fromLocal8Bit(trendShot)));
    }

    // Stop both axes and monitoring.
    QTest::mouseClick(program.panelButton(PanelControl::JogHighForward), Qt::LeftButton);
    QTest::mouseClick(program.panelButton(PanelControl::XCmd), Qt::LeftButton);
    QTest::mouseClick(program.panelButton(PanelControl::Stp), Qt::LeftButton);
    program.tick(200);
    program.tick(200);
    QTest::mouseClick(program.panelButton(PanelControl::MonButton), Qt::LeftButton);
    QVERIFY(program.frame.commandAction(Command::CompareWithModule)->isEnabled());

    // Three cells changed and stored: two speeds and the M code of X step 3.
    program.frame.commandAction(Command::SpeedData)->trigger();
    CSpeedDataDlg& speeds = program.frame.speedEditor();
    QVERIFY(speeds.grid().gridModel().setCellText(speedRowOf(5), speedColumnOf(5), QStringLiteral("4321")));
    QVERIFY(speeds.grid().gridModel().setCellText(speedRowOf(127), speedColumnOf(127), QStringLiteral("99")));
    click(&speeds, 1009);
    program.frame.commandAction(Command::XAxisPositionData)->trigger();
    CPosDataDlg& steps = program.frame.positionEditor();
    QVERIFY(steps.grid().gridModel().setCellText(4, static_cast<int>(PositionColumn::MCode),
                                                 QStringLiteral("77")));
    click(&steps, 1009);
    QVERIFY(std::memcmp(&program.records.data, &asRead, sizeof asRead) != 0);

    bool compared = false;
    program.runDialogCommand(Command::CompareWithModule, [&](QWidget* dialog) {
        auto* compare = qobject_cast<CCompareDlg*>(dialog);
        QVERIFY(compare != nullptr);
        dialog->resize(760, 420);
        click(dialog, 1324);  // Select All
        clickNamed(dialog, compare_dialog::kCompare);
        auto* table = dialog->findChild<QTableWidget*>(QString::fromLatin1(compare_dialog::kDifferences));
        QVERIFY(table != nullptr);
        QCOMPARE(table->rowCount(), 3);
        const QStringList expected[] = {
            {QStringLiteral("X Axis Position Data"), QStringLiteral("Step No. 3: M Code"),
             QStringLiteral("77"), QString::number(asRead.steps(Axis::X)[3].mCode)},
            {QStringLiteral("Speed data"), QStringLiteral("Speed No. 5"), QStringLiteral("4321"),
             QString::number(asRead.speeds[5])},
            {QStringLiteral("Speed data"), QStringLiteral("Speed No. 127"), QStringLiteral("99"),
             QString::number(asRead.speeds[127])},
        };
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 4; ++c) {
                QCOMPARE(table->item(r, c)->text(), expected[r][c]);
            }
        }
        const QByteArray compareShot = qgetenv("AXIORA_COMPARE_SCREENSHOT");
        if (!compareShot.isEmpty()) {
            // The progress widgets are painted at the end of a screen frame: let it end first.
            QTest::qWait(50);
            QVERIFY(dialog->grab().save(QString::fromLocal8Bit(compareShot)));
        }
        clickNamed(dialog, compare_dialog::kTake);
        QCOMPARE(table->rowCount(), 0);
        compared = true;
    });
    QVERIFY(compared);
    QCOMPARE(std::memcmp(&program.records.data, &asRead, sizeof asRead), 0);
    QVERIFY(program.frame.isWindowModified());
    // The shown editors show the values taken from the module.
    QCOMPARE(speeds.grid().valueText(speedRowOf(5), speedColumnOf(5)), QString::number(asRead.speeds[5]));
}

void SimulatedProgramTest::theLogShowsDetectionABatchWriteAndMonOn() {
    SimulatedProgram program;
    program.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.frame));
    QAction* showLog = program.frame.commandAction(Command::ViewCommLog);
    QVERIFY(showLog != nullptr && showLog->isEnabled());
    showLog->trigger();
    CCommLogWnd* window = program.frame.commLogWindow();
    QVERIFY(window != nullptr && window->isVisible());

    program.runDialogCommand(Command::OnlineModelSet, [](QWidget* dialog) {
        click(dialog, online_dialog_id::kPlcDirect);
        click(dialog, online_dialog_id::kReadInformation);
        click(dialog, online_dialog_id::kOk);
    });
    program.runDialogCommand(Command::CommItem, [](QWidget* dialog) {
        click(dialog, 1322);  // Transmit, with "X Axis parameter" checked as the dialog opens
    });
    QTest::mouseClick(program.panelButton(PanelControl::XCheck), Qt::LeftButton);
    QTest::mouseClick(program.panelButton(PanelControl::MonButton), Qt::LeftButton);
    QVERIFY(program.frame.monitorTimer().isRunning());

    // The window follows while it is open; one update takes everything so far.
    window->refresh();
    QStringList shown;
    QAbstractItemModel* rows = window->table().model();
    for (int row = 0; row < rows->rowCount(); ++row) {
        shown << rows->index(row, CommLogModel::Path).data().toString() + QLatin1Char(' ') +
                     rows->index(row, CommLogModel::Bytes).data().toString() + QStringLiteral(" | ") +
                     rows->index(row, CommLogModel::Meaning).data().toString();
    }
    const QStringList expected{
        QStringLiteral("  | COM2 opened"),
        QStringLiteral("direct 05 11 46 44 41 41 30 32 37 46 | module identification"),
        QStringLiteral("direct 06 37 32 32 31 | ACK, module code 72, version 2.1"),
        QStringLiteral("  | COM2 closed"),
        QStringLiteral("  | COM2 opened"),
        QStringLiteral("direct 05 12 38 30 30 30 38 30 34 32 | parameters X, write block 1 of 1, header"),
        QStringLiteral("direct 06 | ACK"),
    };
    QVERIFY2(shown.size() > expected.size() + 4, qPrintable(shown.join(QLatin1Char('\n'))));
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(shown[i], expected[i]);
    }
    QVERIFY(shown[7].endsWith(QStringLiteral("| parameters X, write block 1 of 1, data, 64 bytes")));
    QCOMPARE(shown[8], QStringLiteral("direct 06 | ACK"));
    QCOMPARE(shown[9], QStringLiteral("  | COM2 closed"));
    // "Mon On": the frame's link opens and reads the X status.
    QCOMPARE(shown[10], QStringLiteral("  | COM2 opened"));
    QCOMPARE(shown[11], QStringLiteral("direct 05 11 46 45 30 30 32 32 36 30 | status X"));
    QVERIFY(shown[12].endsWith(QStringLiteral("| ACK, 17 status bytes")));

    QTest::mouseClick(program.panelButton(PanelControl::MonButton), Qt::LeftButton);
}

void SimulatedProgramTest::findModuleInTheCommPortDialogTakesThePortAndPathThatAnswered() {
    SimulatedProgram program;
    program.frame.show();
    program.runDialogCommand(Command::OnlineModelSet, [](QWidget* dialog) {
        click(dialog, online_dialog_id::kPlcDirect);
        click(dialog, online_dialog_id::kReadInformation);
        click(dialog, online_dialog_id::kOk);
    });
    QVERIFY(program.records.model.onlineSelected);
    QCOMPARE(program.records.model.accessPath, AccessPath::Direct);

    QString offered;
    program.runDialogCommand(Command::CommPort, [&offered](QWidget* dialog) {
        QVERIFY(qobject_cast<CCommPortDlg*>(dialog) != nullptr);
        auto* find = dialog->findChild<QPushButton*>(QStringLiteral("findModule"));
        QVERIFY(find != nullptr);
        QTest::mouseClick(find, Qt::LeftButton);
        auto* answers = dialog->findChild<QListWidget*>(QStringLiteral("answers"));
        QVERIFY(answers != nullptr);
        // The simulated PLC answers on every port, on both paths: take the second answer.
        QCOMPARE(answers->count(), 2 * kComPortCount);
        answers->setCurrentRow(1);
        offered = answers->currentItem()->text();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("useModule")), Qt::LeftButton);
        click(dialog, online_dialog_id::kOk);
    });
    const QString device = DeviceMap::defaultDevice(0);
    QCOMPARE(offered, device + QStringLiteral(" - via-CPU: TA60, slot 0"));
    // "OK" keeps the port and path that answered: the next Online Model Set starts on the via-CPU
    // path, and the selection made on the direct path no longer holds.
    QCOMPARE(program.records.model.accessPath, AccessPath::ViaCpu);
    QVERIFY(!program.records.model.onlineSelected);
    QCOMPARE(program.records.comm.baudIndex, kCpuBaudIndex);
    QCOMPARE(DeviceMap::fromProfile().device(program.records.comm.portIndex), device);
}

}  // namespace axiora

QTEST_MAIN(axiora::SimulatedProgramTest)
#include "simulated_program_qtest.moc"
