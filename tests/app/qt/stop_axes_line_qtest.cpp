// Stop Axes over the real serial adapter on a pseudo-terminal, against the simulated module pacing
// the line at its baud rate, with the exchanges on the line's own thread: pressed while a tick is in
// flight and a command waits behind it, the stop goes out right after the tick, ahead of the waiting
// command, and no tick comes between.
#include <QAbstractButton>
#include <QAction>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

#include "app/qt/main_frame.h"
#include "interfaces/command_panel.h"
#include "resources/strings.h"
#include "support/qt/line_window.h"

namespace axiora {
namespace {

// The window on the real adapter, both axes monitored and jogging; each status reply byte comes late,
// so that a tick outlasts the period.
struct JoggingLineWindow : test::LineWindow {
    explicit JoggingLineWindow(AccessPath path)
        : LineWindow(path, 7, PortAdapter::System, {PanelControl::XCheck, PanelControl::YCheck}) {
        peer.change([path](sim::Simulator& simulator) {
            sim::SimulatedModule* module =
                path == AccessPath::ViaCpu ? simulator.plc().moduleInSlot(0) : simulator.plc().directModule();
            module->axis(Axis::X)->startJog(false, false);
            module->axis(Axis::Y)->startJog(true, true);
        });
    }
};

}  // namespace

class StopAxesLineTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void aStopGoesOutRightAfterTheTickInFlight_data();
    void aStopGoesOutRightAfterTheTickInFlight();

  private:
    QTemporaryDir profileDir_;
};

void StopAxesLineTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(profileDir_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profileDir_.path());
}

void StopAxesLineTest::aStopGoesOutRightAfterTheTickInFlight_data() {
    QTest::addColumn<int>("path");
    QTest::newRow("direct") << static_cast<int>(AccessPath::Direct);
    QTest::newRow("via CPU") << static_cast<int>(AccessPath::ViaCpu);
}

void StopAxesLineTest::aStopGoesOutRightAfterTheTickInFlight() {
    QFETCH(int, path);
    JoggingLineWindow window(static_cast<AccessPath>(path));
    QVERIFY(!window.peer.devicePath().empty());
    window.click(PanelControl::XCheck);
    window.click(PanelControl::YCheck);
    window.click(PanelControl::MonButton);
    QTRY_VERIFY_WITH_TIMEOUT(window.monitoring() && !window.frame->line().busy(), 5000);
    QTest::qWait(450);  // a few ticks: both panes see their axis busy

    // A tick runs; "MOF" on the X axis waits behind it; then Stop Axes.
    QTRY_VERIFY_WITH_TIMEOUT(window.frame->line().busy(), 2000);
    const double pressedAt = window.peer.nowMs();
    window.click(PanelControl::Mof);
    window.frame->commandAction(Command::StopAxes)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window.frame->line().busy(), 10000);
    QTest::qWait(50);

    QCOMPARE(window.peer.overlaps(), 0);
    QVERIFY2(window.messages.shown.empty(),
             window.messages.shown.empty() ? "" : window.messages.shown[0].text.c_str());
    QCOMPARE(window.frame->statusBar()->currentMessage(), QStringLiteral("X: stopped, Y: stopped"));

    // From the press on: at most the tick on its way, then STP to X and to Y, each behind the status
    // exchange of its axis, then MOF behind its own; nothing else between them.
    std::vector<test::PeerRequest> after;
    for (const test::PeerRequest& request : window.peer.requests()) {
        if (request.atMs >= pressedAt) {
            after.push_back(request);
        }
    }
    std::size_t first = 0;
    if (after.size() > 1 && after[0].kind == "status" && after[1].kind == "status") {
        first = 1;  // the tick had not yet gone out at the press
    }
    QVERIFY2(after.size() >= first + 6, qPrintable(QString::number(after.size())));
    const Axis axes[] = {Axis::X, Axis::Y, Axis::X};  // STP X, STP Y, then MOF on the command axis X
    for (std::size_t i = 0; i < 3; ++i) {
        const test::PeerRequest& status = after[first + 2 * i];
        const test::PeerRequest& command = after[first + 2 * i + 1];
        QCOMPARE(status.kind, std::string("status"));
        QCOMPARE(status.axis, std::optional(axes[i]));
        QCOMPARE(command.kind, std::string("command"));
        QCOMPARE(command.axis, std::optional(axes[i]));
    }
    // The stop's first request went out as soon as the tick's reply was through.
    const test::PeerRequest& stopStatus = after[first];
    QVERIFY2(stopStatus.atMs - stopStatus.previousReplyEndMs < 50,
             qPrintable(QStringLiteral("%1 ms").arg(stopStatus.atMs - stopStatus.previousReplyEndMs)));

    window.click(PanelControl::MonButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window.frame->line().busy() && !window.monitoring(), 10000);
}

}  // namespace axiora

QTEST_MAIN(axiora::StopAxesLineTest)
#include "stop_axes_line_qtest.moc"
