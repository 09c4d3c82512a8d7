// The batch dialog's status line on both paths, as a transfer leaves it when its second block gets
// no reply: after each block it showed the text of its item, direction and path (via the CPU the
// item's own words, direct the editors' "Transmitting data..." and "Receiving data..."), and a
// failed item keeps it.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "records/shared_records.h"
#include "sim/simulated_port.h"
#include "support/message_recorder.h"
#include "support/virtual_clock.h"
#include "transfer/qt/comm_item_dialog.h"

namespace axiora::test {

// One test body runs over a table of path, item, direction and expected text. For each row it
// checks a single item, arranges for the first request of the second block to go unanswered,
// starts the run and compares the status line. Only the first block gets through, so the text left
// on the line is the one set after it. The run takes place inside the button's click(), which is
// why the fault is added beforehand.
class CommItemStatusTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this before the test of the same name and runs that test once per row. The
    // values of a row follow the order of the columns, and their names and types must match the
    // QFETCH lines.
    void aFailedItemKeepsTheStatusOfItsLastBlock_data() {
        QTest::addColumn<int>("path");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("write");
        QTest::addColumn<QString>("status");
        const int cpu = static_cast<int>(AccessPath::ViaCpu);
        const int direct = static_cast<int>(AccessPath::Direct);
        // The texts are compared exactly, so the ellipsis is the single character U+2026, and the
        // full stop or space beside it in some rows counts too.
        const QString sending = QStringLiteral("Transmitting data\u2026");
        const QString receiving = QStringLiteral("Receiving data\u2026");
        QTest::newRow("cpu write X parameters")
            << cpu << "1317" << true << QStringLiteral("Transmitting X Axis parameters\u2026.");
        QTest::newRow("cpu write Y parameters")
            << cpu << "1318" << true << QStringLiteral("Transmitting Y Axis parameters\u2026.");
        // No status text is expected for this item; a null QString compares equal to an empty one.
        QTest::newRow("cpu read X parameters") << cpu << "1317" << false << QString();
        QTest::newRow("cpu write X positions")
            << cpu << "1319" << true << QStringLiteral("Transmitting X Axis Position Data\u2026");
        QTest::newRow("cpu write Y positions")
            << cpu << "1320" << true << QStringLiteral("Transmitting Y Axis Position Data\u2026");
        QTest::newRow("cpu read X positions")
            << cpu << "1319" << false << QStringLiteral("Reading X Axis Position Data \u2026");
        QTest::newRow("cpu read Y positions")
            << cpu << "1320" << false << QStringLiteral("Reading Y Axis Position Data \u2026.");
        QTest::newRow("cpu write speeds")
            << cpu << "1321" << true << QStringLiteral("Transmitting speed data\u2026");
        QTest::newRow("cpu read speeds")
            << cpu << "1321" << false << QStringLiteral("Reading speed data\u2026.");
        // On the direct path the text depends on the direction alone, whatever the item or axis.
        QTest::newRow("direct write X positions") << direct << "1319" << true << sending;
        QTest::newRow("direct write Y positions") << direct << "1320" << true << sending;
        QTest::newRow("direct read X positions") << direct << "1319" << false << receiving;
        QTest::newRow("direct read Y positions") << direct << "1320" << false << receiving;
        QTest::newRow("direct write speeds") << direct << "1321" << true << sending;
        QTest::newRow("direct read speeds") << direct << "1321" << false << receiving;
    }
    void aFailedItemKeepsTheStatusOfItsLastBlock() {
        QFETCH(int, path);
        QFETCH(QString, box);
        QFETCH(bool, write);
        QFETCH(QString, status);
        const auto accessPath = static_cast<AccessPath>(path);
        VirtualClock clock;
        sim::SimulatedPortFactory ports{sim::SimConfig{}, clock};
        MessageRecorder messages;
        SharedRecords records;
        records.model.moduleKind = 1;
        records.model.accessPath = accessPath;
        records.model.onlineSelected = true;
        // The baud index goes with the path, and both are set before the dialog is built on these
        // records.
        records.comm.baudIndex = accessPath == AccessPath::ViaCpu ? kCpuBaudIndex : kDirectBaudIndex;
        CCommItemDlg dialog(TransferEnvironment{records, ports, clock, messages});
        // Removes the X parameters checked at opening, so that the item of the row is the only one
        // in the run.
        dialog.findChild<QPushButton*>(QStringLiteral("1325"))->click();
        dialog.findChild<QCheckBox*>(box)->setChecked(true);

        // The first request of the second block gets no reply: a direct write's block is its header
        // and its data phase.
        sim::FaultRule rule;
        // The count so far plus 1 is the run's first request; the rest steps over block 1. From a
        // count of 0, request 2 fails in general, and request 3 for a direct write, whose first
        // block uses requests 1 and 2.
        rule.requestNumber =
            ports.simulator().requestCount() + 1 + (accessPath == AccessPath::Direct && write ? 2 : 1);
        rule.fault = sim::Fault{sim::FaultKind::NoReply, 0};
        ports.simulator().faults().add(rule);
        dialog.findChild<QPushButton*>(QLatin1String(write ? "1322" : "1323"))->click();

        // Shows that the fault did stop the item; a completed one would have had its text cleared.
        QCOMPARE(dialog.lastOutcome().completed, 0);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("1052"))->text(), status);
    }
};

}  // namespace axiora::test

QTEST_MAIN(axiora::test::CommItemStatusTest)
#include "comm_item_status_qtest.moc"
