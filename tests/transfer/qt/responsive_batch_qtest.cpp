// The batch dialog against the simulated module pacing the line at its baud rate, in real time, the
// runs on the line's own thread as in the program: while a run goes on the window's event loop keeps
// turning (a timer keeps firing; the longest gap between
// its events is printed), and "Cancel" clicked midway stops the run after the exchange in flight,
// says what was done, gives the port back and, for a read, leaves the data set as it was.
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "line/qt/line_desk.h"
#include "records/shared_records.h"
#include "serial/comm_settings.h"
#include "sim/simulated_port.h"
#include "support/cancel_checks.h"
#include "support/message_recorder.h"
#include "support/qt/gap_meter.h"
#include "transfer/qt/comm_item_dialog.h"

namespace axiora::test {
namespace {

sim::SimConfig pacedConfig() {
    sim::SimConfig config;
    config.lineRate = true;
    return config;
}

}  // namespace

class ResponsiveBatchTest : public QObject {
    Q_OBJECT

  private:
    // The dialog over the simulated module on one path, on the system clock, its runs on a line of
    // their own.
    struct Bench {
        explicit Bench(AccessPath path) {
            records.model.moduleKind = 1;
            records.model.accessPath = path;
            records.model.onlineSelected = true;
            records.comm.baudIndex = path == AccessPath::Direct ? kDirectBaudIndex : kCpuBaudIndex;
            dialog = std::make_unique<CCommItemDlg>(TransferEnvironment{records, ports, clock, messages},
                                                    nullptr, &line);
            dialog->show();
        }
        QCheckBox* box(const char* id) { return dialog->findChild<QCheckBox*>(QString::fromLatin1(id)); }
        QPushButton* button(const char* id) {
            return dialog->findChild<QPushButton*>(QString::fromLatin1(id));
        }
        QProgressBar* bar() { return dialog->findChild<QProgressBar*>(QStringLiteral("1007")); }
        QLabel* statusLine() { return dialog->findChild<QLabel*>(QStringLiteral("1052")); }
        void check(std::initializer_list<const char*> ids) {
            button("1325")->click();
            for (const char* id : ids) {
                box(id)->setChecked(true);
            }
        }
        // True when no port holds the line: a new one opens.
        bool lineFree() { return test::lineFree(ports, records.comm); }

        // Clicks the button and waits until the run it starts has ended.
        void run(const char* id) {
            button(id)->click();
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->running(), 30000);
        }

        SystemClock clock;
        sim::SimulatedPortFactory ports{pacedConfig(), clock};
        MessageRecorder messages;
        SharedRecords records;
        LineDesk line{true};
        std::unique_ptr<CCommItemDlg> dialog;
    };

    static const char* pathName(AccessPath path) { return path == AccessPath::Direct ? "direct" : "via CPU"; }

  private slots:
    void thePacedRunsLeaveTheEventLoopTurning() {
        for (const AccessPath path : {AccessPath::Direct, AccessPath::ViaCpu}) {
            Bench bench(path);
            for (Axis axis : {Axis::X, Axis::Y}) {
                bench.records.data.params(axis).accelerationTime = axis == Axis::X ? 321 : 123;
            }
            for (std::size_t n = 0; n < kSpeedCount; ++n) {
                bench.records.data.speeds[n] = static_cast<std::uint16_t>(200 + n);
            }
            const std::vector<std::uint8_t> sent = dataSetCopy(bench.records.data);
            bench.check({"1317", "1318", "1321"});
            GapMeter meter([&bench] { return bench.dialog->running(); });

            bench.run("1322");
            QCOMPARE(bench.messages.texts(), std::vector<std::string>{"Data write is completed"});
            const qint64 writeGap = meter.longestGapMs();
            // What went out comes back.
            bench.records.data = AxisDataSet{};
            bench.messages.clear();
            bench.run("1323");
            QCOMPARE(bench.messages.texts(), std::vector<std::string>{"Data reading is completed"});
            QVERIFY(dataSetCopy(bench.records.data) == sent);

            // The timer kept firing while the exchanges ran: dozens of times in a run of several
            // hundred milliseconds, where a blocked window would have seen none.
            QVERIFY2(meter.ticksCounted() > 20, qPrintable(QString::number(meter.ticksCounted())));
            qInfo("%s: longest gap between timer events %lld ms (write %lld ms), %d events", pathName(path),
                  static_cast<long long>(meter.longestGapMs()), static_cast<long long>(writeGap),
                  meter.ticksCounted());
        }
    }

    void cancelMidwayStopsAfterTheExchangeInFlightAndSaysWhatWasDone() {
        struct Case {
            AccessPath path;
            const char* button;  // Transmit or Read
            int blocks;
        };
        const Case cases[] = {
            {AccessPath::Direct, "1322", 47},
            {AccessPath::Direct, "1323", 47},
            {AccessPath::ViaCpu, "1322", 94},
            {AccessPath::ViaCpu, "1323", 94},
        };
        for (const Case& c : cases) {
            const bool write = QByteArray(c.button) == "1322";
            Bench bench(c.path);
            bench.records.data.params(Axis::X).accelerationTime = 777;
            bench.records.data.steps(Axis::X)[5].address = 12345;
            const std::vector<std::uint8_t> before = dataSetCopy(bench.records.data);
            bench.check({"1317", "1319"});  // the X parameters, then the X position data
            QSignalSpy changed(bench.dialog.get(), &CCommItemDlg::dataSetChanged);

            // Midway through the position data: every other control refuses, Cancel takes the click.
            bool clicked = false;
            bool stayedOpen = false;
            QTimer watcher;
            watcher.setInterval(2);
            QObject::connect(&watcher, &QTimer::timeout, [&] {
                if (clicked || !bench.dialog->running() || bench.bar()->maximum() != 92 ||
                    bench.bar()->value() < 6) {
                    return;
                }
                clicked = true;
                QVERIFY(!bench.button("2")->isEnabled());
                QVERIFY(!bench.button("1322")->isEnabled());
                QVERIFY(!bench.box("1317")->isEnabled());
                bench.dialog->close();
                stayedOpen = bench.dialog->isVisible();
                QTest::mouseClick(bench.button("cancel"), Qt::LeftButton);
            });
            watcher.start();
            bench.run(c.button);
            watcher.stop();

            QVERIFY2(clicked, pathName(c.path));
            QVERIFY(stayedOpen);
            QVERIFY(bench.dialog->lastOutcome().cancelled);
            QCOMPARE(bench.messages.texts().size(), std::size_t{1});
            const QString report = QString::fromStdString(bench.messages.texts().front());
            const QRegularExpression expected(
                write ? QStringLiteral("^X axis position data: (\\d+) of %1 blocks written; the module holds "
                                       "a mix of old and new data\nDone: X Axis parameter$")
                            .arg(c.blocks)
                      : QStringLiteral("^X axis position data: (\\d+) of %1 blocks read; nothing changed\n"
                                       "Read but not kept: X Axis parameter$")
                            .arg(c.blocks));
            const QRegularExpressionMatch match = expected.match(report);
            QVERIFY2(match.hasMatch(), qPrintable(report));
            const int done = match.captured(1).toInt();
            QVERIFY2(done >= 3 && done < c.blocks, qPrintable(report));
            QVERIFY(bench.lineFree());
            // The stopped transfer's progress is gone, also when its last updates crossed from the line.
            QCOMPARE(bench.bar()->value(), 0);
            QCOMPARE(bench.statusLine()->text(), QStringLiteral("      "));
            QVERIFY(bench.button("1322")->isEnabled());
            QVERIFY(!bench.button("cancel")->isEnabled());
            if (!write) {
                QVERIFY(dataSetCopy(bench.records.data) == before);
                QCOMPARE(changed.count(), 0);
            }
        }
    }
};

}  // namespace axiora::test

QTEST_MAIN(axiora::test::ResponsiveBatchTest)
#include "responsive_batch_qtest.moc"
