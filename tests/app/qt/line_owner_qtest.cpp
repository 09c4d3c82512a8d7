// The main window with its exchanges on the line's own thread, over the real serial adapter on a
// pseudo-terminal, against the simulated module pacing the line at its baud rate. Ticks fall due
// while other exchanges run (the status replies are slowed to outlast the 200 ms period), and the
// commands are pressed at random moments by a timer, on both access paths. What the module's end of
// the line sees is checked: no request before the previous reply is through, every command right
// behind the status exchange of its axis with nothing between them, and a command pressed during an
// exchange going out right after it, never behind a later tick.
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/qt/status_panes.h"
#include "interfaces/command_panel.h"
#include "monitor/qt/axis_monitor_view.h"
#include "monitor/qt/qt_monitor_timer.h"
#include "records/shared_records.h"
#include "resources/strings.h"
#include "support/qt/line_window.h"

namespace axiora {
namespace {

using test::LineWindow;

// What the module's end saw of each command: the command and the request right before it.
struct CommandOnWire {
    test::PeerRequest status;  // the request right before the command
    test::PeerRequest command;
    std::size_t statusIndex = 0;
};

std::vector<CommandOnWire> commandsOnWire(const std::vector<test::PeerRequest>& requests) {
    std::vector<CommandOnWire> found;
    for (std::size_t i = 1; i < requests.size(); ++i) {
        if (requests[i].kind == "command") {
            found.push_back({requests[i - 1], requests[i], i - 1});
        }
    }
    return found;
}

}  // namespace

class LineOwnerTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void commandsAtRandomMomentsGoOutInOrder_data();
    void commandsAtRandomMomentsGoOutInOrder();
    void aLostCommandReplyIsWaitedForWhileTicksFallDue_data();
    void aLostCommandReplyIsWaitedForWhileTicksFallDue();
    void aRefusedTickShowsTheWindowHaltedUntilMonOff_data();
    void aRefusedTickShowsTheWindowHaltedUntilMonOff();

  private:
    QTemporaryDir profileDir_;
};

void LineOwnerTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(profileDir_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profileDir_.path());
}

void LineOwnerTest::commandsAtRandomMomentsGoOutInOrder_data() {
    QTest::addColumn<int>("path");
    QTest::newRow("direct") << static_cast<int>(AccessPath::Direct);
    QTest::newRow("via CPU") << static_cast<int>(AccessPath::ViaCpu);
}

void LineOwnerTest::commandsAtRandomMomentsGoOutInOrder() {
    QFETCH(int, path);
    LineWindow window(static_cast<AccessPath>(path), 7);
    QVERIFY(!window.peer.devicePath().empty());
    window.click(PanelControl::XCheck);
    window.click(PanelControl::YCheck);
    window.click(PanelControl::MonButton);
    QTRY_VERIFY_WITH_TIMEOUT(window.monitoring() && !window.frame->line().busy(), 5000);

    // RES and MOF (no busy rule) at random moments, on alternating command axes.
    std::mt19937 random(20270103u + static_cast<unsigned>(path));
    std::uniform_int_distribution<int> pause(0, 700);
    struct Click {
        double atMs;
        PanelControl button;
        Axis axis;
        bool lineBusy;  // a tick was in flight (or on its way) at the click
    };
    constexpr int kClicks = 16;
    std::vector<Click> taken;
    int refused = 0;
    int clicks = 0;
    QTimer presser;
    presser.setSingleShot(true);
    QObject::connect(&presser, &QTimer::timeout, [&] {
        const Axis axis = clicks % 4 < 2 ? Axis::X : Axis::Y;
        // A command axis click waits its turn on the line like everything else.
        window.click(axis == Axis::X ? PanelControl::XCmd : PanelControl::YCmd);
        const PanelControl button = clicks % 2 == 0 ? PanelControl::Res : PanelControl::Mof;
        const double at = window.peer.nowMs();
        const bool busy = window.frame->line().busy();
        if (window.click(button)) {
            taken.push_back({at, button, axis, busy});
        } else {
            ++refused;
        }
        if (++clicks < kClicks) {
            presser.start(pause(random));
        }
    });
    presser.start(pause(random));
    QTRY_VERIFY_WITH_TIMEOUT(clicks == kClicks, 60000);
    window.waitUntilLineFree();
    QTest::qWait(50);

    // Every exchange ended before the next request: nothing ran inside another sequence.
    QCOMPARE(window.peer.overlaps(), 0);
    QVERIFY2(window.messages.shown.empty(),
             window.messages.shown.empty() ? "" : window.messages.shown[0].text.c_str());
    QVERIFY(window.monitoring());

    const std::vector<test::PeerRequest> requests = window.peer.requests();
    const std::vector<CommandOnWire> commands = commandsOnWire(requests);
    // Each click taken went out once; a click refused found the panel disabled under a running command.
    QCOMPARE(static_cast<int>(commands.size()), static_cast<int>(taken.size()));
    QVERIFY(static_cast<int>(taken.size()) + refused == kClicks);
    QVERIFY2(taken.size() >= 4, qPrintable(QString::number(taken.size())));
    double slowest = 0;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const CommandOnWire& onWire = commands[i];
        // Back to back: the status exchange of the command's axis, then the command.
        QCOMPARE(onWire.status.kind, std::string("status"));
        QCOMPARE(onWire.status.axis, std::optional(taken[i].axis));
        QCOMPARE(onWire.command.axis, std::optional(taken[i].axis));
        // The command's status request came after the click, behind at most the tick that was in
        // flight (or on its way) at the click: no later tick went first.
        QVERIFY(onWire.status.atMs >= taken[i].atMs);
        int between = 0;
        for (std::size_t r = 0; r < onWire.statusIndex; ++r) {
            between += requests[r].atMs > taken[i].atMs ? 1 : 0;
        }
        QVERIFY2(
            between <= (taken[i].lineBusy ? 1 : 0),
            qPrintable(
                QStringLiteral("%1 requests went out between click %2 and its command").arg(between).arg(i)));
        const double freeAt = std::max(taken[i].atMs, onWire.status.previousReplyEndMs);
        slowest = std::max(slowest, onWire.status.atMs - freeAt);
    }
    QVERIFY2(slowest < 50, qPrintable(QStringLiteral("%1 ms").arg(slowest)));
    qInfo("%zu commands, %d refused, longest wait after the line came free %.1f ms", commands.size(), refused,
          slowest);

    window.click(PanelControl::MonButton);
    window.waitUntilLineFree();
    QVERIFY(!window.monitoring());
}

void LineOwnerTest::aLostCommandReplyIsWaitedForWhileTicksFallDue_data() {
    commandsAtRandomMomentsGoOutInOrder_data();
}

// The command's reply never comes: its reader waits its full limits while ticks fall due. No tick
// goes out inside the wait, the link stays open under the reader, and the command's failure is the
// one message.
void LineOwnerTest::aLostCommandReplyIsWaitedForWhileTicksFallDue() {
    QFETCH(int, path);
    LineWindow window(static_cast<AccessPath>(path), 0);
    window.click(PanelControl::XCheck);
    window.click(PanelControl::MonButton);
    QTRY_VERIFY_WITH_TIMEOUT(window.monitoring() && !window.frame->line().busy(), 5000);
    window.peer.change([](sim::Simulator& simulator) {
        simulator.faults().add(sim::FaultRule{std::nullopt, sim::RequestKind::Command, 1,
                                              sim::Fault{sim::FaultKind::NoReply, 0}});
    });
    QTest::qWait(450);  // a few ticks
    const std::size_t before = window.peer.requests().size();
    QVERIFY(window.click(PanelControl::Res));
    QTRY_VERIFY_WITH_TIMEOUT(!window.messages.shown.empty(), 8000);
    window.waitUntilLineFree();

    QCOMPARE(window.peer.overlaps(), 0);
    QCOMPARE(window.messages.texts(),
             std::vector<std::string>{std::string(text(TextId::CommandReadFailureCable))});
    const std::vector<test::PeerRequest> requests = window.peer.requests();
    std::size_t command = before;
    while (command < requests.size() && requests[command].kind != "command") {
        ++command;
    }
    QVERIFY(command < requests.size());
    // Nothing went out while the command's reader waited: the next request comes after its limit.
    const double limitMs = path == static_cast<int>(AccessPath::Direct) ? 100 : 1000;
    if (command + 1 < requests.size()) {
        QVERIFY(requests[command + 1].atMs - requests[command].atMs >= limitMs - 5);
    }
}

void LineOwnerTest::aRefusedTickShowsTheWindowHaltedUntilMonOff_data() {
    commandsAtRandomMomentsGoOutInOrder_data();
}

// A tick the module refuses halts monitoring: the window's own panes and views say so, not
// "Connected" over the last values; STP still goes out; "Mon Off" ends it. On QSerialPort, whose
// waits need the line's thread to be one Qt started.
void LineOwnerTest::aRefusedTickShowsTheWindowHaltedUntilMonOff() {
    QFETCH(int, path);
    LineWindow window(static_cast<AccessPath>(path), 0, PortAdapter::QSerialPort);
    // The X axis jogs: STP has something to stop.
    window.peer.change([path](sim::Simulator& simulator) {
        sim::SimulatedModule* module = path == static_cast<int>(AccessPath::ViaCpu)
                                           ? simulator.plc().moduleInSlot(0)
                                           : simulator.plc().directModule();
        module->axis(Axis::X)->startJog(false, false);
    });
    window.click(PanelControl::XCheck);
    window.click(PanelControl::MonButton);
    QTRY_VERIFY_WITH_TIMEOUT(window.monitoring() && !window.frame->line().busy(), 5000);
    StatusPanes& panes = window.frame->statusPanes();
    QTRY_VERIFY_WITH_TIMEOUT(window.frame->xView().fieldText(MonitorField::Position) != QStringLiteral(" "),
                             10000);
    QCOMPARE(panes.pane(StatusPane::Connection).paneText(),
             QString::fromLatin1(text(TextId::StatusConnected)));

    window.peer.change([](sim::Simulator& simulator) {
        simulator.faults().add(
            sim::FaultRule{std::nullopt, sim::RequestKind::Status, 1, sim::Fault{sim::FaultKind::Nak, '4'}});
    });
    QTRY_VERIFY_WITH_TIMEOUT(!window.messages.shown.empty(), 3000);
    window.waitUntilLineFree();
    QCOMPARE(window.messages.texts().back(), std::string(text(TextId::NakDetected)));
    QVERIFY(window.monitoring());  // still "Mon Off"
    QCOMPARE(panes.pane(StatusPane::Connection).paneText(), QString::fromLatin1(text(TextId::StatusHalted)));
    QCOMPARE(panes.pane(StatusPane::Prompt).paneText(), QString::fromLatin1(text(TextId::HaltedByNak)));
    QCOMPARE(window.frame->xView().fieldText(MonitorField::Position), QStringLiteral(" "));
    QCOMPARE(window.frame->xView().fieldText(MonitorField::ErrorMsg), QString());
    QVERIFY(!window.frame->monitorTimer().isRunning());

    // STP is still taken: its status exchange and the command go out, and the module takes it.
    const std::size_t before = window.peer.requests().size();
    window.messages.clear();
    QVERIFY(window.click(PanelControl::Stp));
    window.waitUntilLineFree();
    const std::vector<test::PeerRequest> requests = window.peer.requests();
    QCOMPARE(requests.size(), before + 2);
    QCOMPARE(requests[before].kind, std::string("status"));
    QCOMPARE(requests[before + 1].kind, std::string("command"));
    QVERIFY(window.messages.shown.empty());
    QVERIFY(!window.frame->monitorTimer().isRunning());

    window.click(PanelControl::MonButton);
    window.waitUntilLineFree();
    QVERIFY(!window.monitoring());
    QCOMPARE(panes.pane(StatusPane::Connection).paneText(),
             QString::fromLatin1(text(TextId::StatusDisconnected)));
    QCOMPARE(panes.pane(StatusPane::Prompt).paneText(), QString::fromLatin1(text(TextId::IdleStatus)));
}

}  // namespace axiora

QTEST_MAIN(axiora::LineOwnerTest)
#include "line_owner_qtest.moc"
