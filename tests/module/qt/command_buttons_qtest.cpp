// The 23 operation command buttons of the main window's command panel on the in-process simulated
// PLC, as `axiora --simulate` runs them: each button reaches its command, and inching, jogging and a
// refusal act on the simulated axis the way the X pane and the panel show them.
#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "app/qt/command_panel_widget.h"
#include "app/qt/frame_commands.h"
#include "app/qt/main_frame.h"
#include "module/command_table.h"
#include "monitor/qt/axis_monitor_view.h"
#include "resources/strings.h"
#include "support/message_recorder.h"
#include "support/qt/simulated_window.h"

namespace axiora {
namespace {

// The window on the simulated PLC, and what the X pane shows of its axis.
struct SimulatedWindow : test::SimulatedWindow {
    using test::SimulatedWindow::SimulatedWindow;
    sim::AxisModel& axisX() { return axis(Axis::X); }
    QString xPosition() { return frame.xView().fieldText(MonitorField::Position); }
};

}  // namespace

class CommandButtonsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void everyButtonRunsItsCommand();
    void buttonsDriveTheSimulatedAxis_data();
    void buttonsDriveTheSimulatedAxis();

  private:
    QTemporaryDir profileDir_;
};

void CommandButtonsTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(profileDir_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profileDir_.path());
}

// Before "Mon On" every command refuses with the monitoring message: one box per button pressed.
void CommandButtonsTest::everyButtonRunsItsCommand() {
    SimulatedWindow window{sim::SimConfig{}};
    window.selectOnline(AccessPath::Direct);
    QVERIFY(window.records.model.onlineSelected);
    window.messages.clear();

    for (const CommandSpec& spec : commandTable()) {
        window.click(spec.button);
    }
    QCOMPARE(window.messages.texts(),
             std::vector<std::string>(kCommandCount, std::string(text(TextId::MonitoringNotStarted))));
}

void CommandButtonsTest::buttonsDriveTheSimulatedAxis_data() {
    QTest::addColumn<int>("path");
    QTest::newRow("direct") << static_cast<int>(AccessPath::Direct);
    QTest::newRow("via CPU") << static_cast<int>(AccessPath::ViaCpu);
}

void CommandButtonsTest::buttonsDriveTheSimulatedAxis() {
    QFETCH(int, path);
    SimulatedWindow window{sim::SimConfig{}};
    window.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.frame));
    window.selectOnline(static_cast<AccessPath>(path));
    QVERIFY(window.records.model.onlineSelected);
    window.click(PanelControl::XCheck);
    window.click(PanelControl::MonButton);
    QVERIFY(window.frame.monitorTimer().isRunning());
    window.messages.clear();

    // INC+ with 7 in its field: the axis moves 7 pulses and the X pane shows it.
    QLineEdit* inching = window.frame.commandPanel().field(PanelControl::InchingField);
    QVERIFY(inching->isEnabled());
    inching->clear();
    QTest::keyClicks(inching, QStringLiteral("7"));
    window.click(PanelControl::IncPlus);
    window.ticks(10);
    QCOMPARE(window.axisX().position(), 7);
    QCOMPARE(window.xPosition(), QStringLiteral("7"));

    // ">>" starts a jog: the button turns into "Stop"; a second press stops it.
    window.click(PanelControl::JogHighForward);
    window.ticks(5);
    QCOMPARE(window.button(PanelControl::JogHighForward)->text(), QStringLiteral("Stop"));
    QVERIFY(window.xPosition().toInt() > 7);
    window.click(PanelControl::JogHighForward);
    window.ticks(30);
    QVERIFY(!window.axisX().busy());
    QCOMPARE(window.button(PanelControl::JogHighForward)->text(), QStringLiteral(">>"));
    QCOMPARE(window.xPosition().toInt(), window.axisX().position());

    // "STP" at rest is refused in an error box; monitoring goes on.
    window.click(PanelControl::Stp);
    QCOMPARE(window.messages.shown.size(), std::size_t{1});
    QCOMPARE(window.messages.shown[0].caption, std::string("Operation Mode Error"));
    QCOMPARE(window.messages.shown[0].text, std::string(text(TextId::OnlyBusyOn)));
    QVERIFY(window.frame.monitorTimer().isRunning());

    window.click(PanelControl::MonButton);
    QVERIFY(!window.frame.monitorTimer().isRunning());
}

}  // namespace axiora

QTEST_MAIN(axiora::CommandButtonsTest)
#include "command_buttons_qtest.moc"
