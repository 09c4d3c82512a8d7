// Compare with Module on the screen, against the simulated module on both access paths: the items
// chosen as in the batch dialog, the table of differences for each item, the module's values taken
// into the document, and the ways a comparison ends without changing anything: nothing chosen, a
// read that fails midway, and "Cancel" pressed during the read.
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <cstring>
#include <future>
#include <memory>

#include "data/sign_magnitude.h"
#include "editors/qt/compare_dialog.h"
#include "line/qt/line_desk.h"
#include "records/shared_records.h"
#include "sim/simulated_port.h"
#include "support/message_recorder.h"
#include "support/virtual_clock.h"

namespace axiora::test {
namespace {

// Builds the comparison dialog over a simulated module and works it through its own buttons. A
// test edits the document in the shared records, chooses items, clicks the compare button, and
// then reads the table, the summary and the recorded messages. Since the module starts with the
// same defaults as the document, each edit is exactly one expected difference. Without a line the
// read has ended when the click returns; with one it runs on another thread and the test has to
// wait for it.
struct Bench {
    explicit Bench(AccessPath path, std::uint8_t moduleKind = 1, LineDesk* line = nullptr) {
        records.model.accessPath = path;
        records.model.moduleKind = moduleKind;
        records.model.onlineSelected = true;
        // The baud rate setting has to match the access path, so both are set together and before
        // the dialog is built, which already reads the module kind to decide which boxes are
        // enabled.
        records.comm.baudIndex = path == AccessPath::ViaCpu ? kCpuBaudIndex : kDirectBaudIndex;
        dialog = std::make_unique<CCompareDlg>(TransferEnvironment{records, ports, clock, messages}, nullptr,
                                               line);
    }
    // Controls are found by their object names, which are numbers written as text. An unknown one
    // gives a null pointer, and the callers use the result without checking it.
    QCheckBox* box(int id) { return dialog->findChild<QCheckBox*>(QString::number(id)); }
    QPushButton* button(const QString& name) { return dialog->findChild<QPushButton*>(name); }
    QPushButton* button(const char* name) { return button(QString::fromLatin1(name)); }
    QTableWidget* table() {
        return dialog->findChild<QTableWidget*>(QString::fromLatin1(compare_dialog::kDifferences));
    }
    QString summary() {
        return dialog->findChild<QLabel*>(QString::fromLatin1(compare_dialog::kSummary))->text();
    }
    // Clears first, because the dialog opens with a box already checked. The result is then
    // exactly the given items, and an empty list means that nothing is chosen.
    void choose(std::initializer_list<int> ids) {
        button(QStringLiteral("1325"))->click();  // Clear All
        for (int id : ids) {
            box(id)->setChecked(true);
        }
    }
    // The four cells are the item, the place within it, the document's value and the module's
    // value. The row must exist, so tests check the row count before calling this.
    QStringList row(int r) {
        QStringList cells;
        for (int c = 0; c < 4; ++c) {
            cells << table()->item(r, c)->text();
        }
        return cells;
    }
    // Compares the whole data set and not just the chosen items, so a stray change anywhere in the
    // document is noticed.
    bool documentIs(const AxisDataSet& data) const {
        return std::memcmp(&records.data, &data, sizeof data) == 0;
    }

    // The order of these members matters. The port factory is built with the clock, so the clock
    // comes first, and the dialog comes last so that it is destroyed before the objects it was
    // given.
    VirtualClock clock;
    sim::SimulatedPortFactory ports{sim::SimConfig{}, clock};  // the module holds the defaults
    MessageRecorder messages;
    SharedRecords records;
    std::unique_ptr<CCompareDlg> dialog;
};

}  // namespace

class CompareDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void opensWithTheBatchChoiceOfItems();
    void eachItemListsItsDifference_data();
    void eachItemListsItsDifference();
    void takingTheModuleValuesChangesTheDocument();
    void nothingChosenSaysSo();
    void aReadThatFailsMidwayChangesNothing_data();
    void aReadThatFailsMidwayChangesNothing();
    void cancelDuringTheReadChangesNothing();
};

void CompareDialogTest::opensWithTheBatchChoiceOfItems() {
    Bench bench(AccessPath::ViaCpu, 0);  // a one-axis module
    QCOMPARE(bench.dialog->windowTitle(), QStringLiteral("Compare with Module"));
    QVERIFY(bench.box(1317)->isChecked());
    for (int id : {1318, 1319, 1320, 1321}) {
        QVERIFY(!bench.box(id)->isChecked());
    }
    QVERIFY(!bench.box(1318)->isEnabled());
    QVERIFY(!bench.box(1320)->isEnabled());
    bench.button(QStringLiteral("1324"))->click();  // Select All
    // The five values stand for boxes 1317 to 1321 in order. "Select All" leaves out the two
    // disabled boxes for the Y axis, which a one-axis module does not have, hence the zeros in
    // second and fourth place.
    QCOMPARE(bench.dialog->checksOnScreen(), (BatchChecks{1, 0, 1, 0, 1}));
    QVERIFY(!bench.button(compare_dialog::kCancel)->isEnabled());
    QVERIFY(!bench.button(compare_dialog::kTake)->isEnabled());
}

void CompareDialogTest::eachItemListsItsDifference_data() {
    QTest::addColumn<AccessPath>("path");
    QTest::addColumn<int>("checkBox");
    QTest::addColumn<QStringList>("expected");
    const QStringList rows[] = {
        {"X Axis parameter", "Accel. Time", "250", "100"},
        {"Y Axis parameter", "Zone #3 ON End", "-7", "0"},
        {"X Axis Position Data", "Step No. 150: Address", "123456", "0"},
        {"Y Axis Position Data", "Step No. 299: Invalid/Valid", "valid", "invalid"},
        {"Speed data", "Speed No. 127", "20000", "0"},
    };
    // Runs parallel to the rows above: the box at index i chooses the item whose difference is in
    // row i. Both lists must keep the same order and length.
    const int boxes[] = {1317, 1318, 1319, 1320, 1321};
    for (const AccessPath path : {AccessPath::Direct, AccessPath::ViaCpu}) {
        for (int i = 0; i < 5; ++i) {
            QTest::addRow("%s %s", path == AccessPath::Direct ? "direct" : "via-CPU", qPrintable(rows[i][0]))
                << path << boxes[i] << rows[i];
        }
    }
}

void CompareDialogTest::eachItemListsItsDifference() {
    QFETCH(AccessPath, path);
    QFETCH(int, checkBox);
    QFETCH(QStringList, expected);
    Bench bench(path);
    // All five items are edited in every case but only one is chosen, so a single row also proves
    // that the other four differences are left out.
    AxisDataSet& data = bench.records.data;
    data.params(Axis::X).accelerationTime = 250;
    data.params(Axis::Y).zone3End = encodeSignMagnitude24(-7);
    data.steps(Axis::X)[150].address = encodeSignMagnitude24(123456);
    data.steps(Axis::Y)[299].flags = kStepValid;
    data.speeds[127] = 20000;
    const AxisDataSet document = data;

    bench.choose({checkBox});
    bench.button(compare_dialog::kCompare)->click();
    QVERIFY(bench.messages.shown.empty());
    QCOMPARE(bench.table()->rowCount(), 1);
    QCOMPARE(bench.row(0), expected);
    QCOMPARE(bench.summary(), QStringLiteral("1 differences"));
    QVERIFY(bench.documentIs(document));
    QVERIFY(bench.button(compare_dialog::kTake)->isEnabled());
}

void CompareDialogTest::takingTheModuleValuesChangesTheDocument() {
    Bench bench(AccessPath::ViaCpu);
    AxisDataSet& data = bench.records.data;
    // Taken before the edits, this copy equals what the module holds and serves as the expected
    // document after the values have been taken.
    const AxisDataSet module = data;  // the module holds what the document starts with
    data.params(Axis::X).speedLimit = 9;
    data.speeds[3] = 3;
    QSignalSpy changed(bench.dialog.get(), &CCompareDlg::dataSetChanged);
    bench.choose({1317, 1321});
    bench.button(compare_dialog::kCompare)->click();
    QCOMPARE(bench.table()->rowCount(), 2);
    QCOMPARE(changed.count(), 0);

    // Both edited items are taken over in one step and announced with a single signal, whereas
    // comparing alone announced nothing.
    bench.button(compare_dialog::kTake)->click();
    QCOMPARE(changed.count(), 1);
    QVERIFY(bench.documentIs(module));
    QCOMPARE(bench.table()->rowCount(), 0);
    QCOMPARE(bench.summary(), QStringLiteral("The module's values are in the document."));
    QVERIFY(!bench.button(compare_dialog::kTake)->isEnabled());

    bench.button(compare_dialog::kCompare)->click();
    QCOMPARE(bench.summary(), QStringLiteral("The document and the module hold the same values."));
}

void CompareDialogTest::nothingChosenSaysSo() {
    Bench bench(AccessPath::Direct);
    bench.choose({});
    // The count is noted first so that the test can show that the refusal comes before any request
    // goes to the module.
    const std::uint64_t requests = bench.ports.simulator().requestCount();
    bench.button(compare_dialog::kCompare)->click();
    QCOMPARE(bench.messages.texts(), std::vector<std::string>{"Please select data to be compared"});
    QCOMPARE(bench.ports.simulator().requestCount(), requests);
}

void CompareDialogTest::aReadThatFailsMidwayChangesNothing_data() {
    QTest::addColumn<AccessPath>("path");
    QTest::newRow("direct") << AccessPath::Direct;
    QTest::newRow("via-CPU") << AccessPath::ViaCpu;
}

void CompareDialogTest::aReadThatFailsMidwayChangesNothing() {
    QFETCH(AccessPath, path);
    Bench bench(path);
    bench.records.data.speeds[0] = 1;
    bench.records.data.steps(Axis::X)[0].mCode = 1;
    const AxisDataSet document = bench.records.data;
    // The first comparison lists the two differences; the second fails in the X position data.
    bench.choose({1319, 1321});
    bench.button(compare_dialog::kCompare)->click();
    QCOMPARE(bench.table()->rowCount(), 2);
    sim::FaultRule rule;
    // Rules count requests from the simulator's start, so the requests of the first comparison are
    // added. The eighth request of the second one still falls within the position data, as the
    // message below confirms, so part of the data has already been read when the reply fails.
    rule.requestNumber = bench.ports.simulator().requestCount() + 8;
    rule.fault = sim::Fault{sim::FaultKind::NoReply, 0};
    bench.ports.simulator().faults().add(rule);

    bench.button(compare_dialog::kCompare)->click();
    const std::vector<std::string> texts = bench.messages.texts();
    QVERIFY(!texts.empty());
    QCOMPARE(texts.back(),
             std::string("The module could not be read (X Axis Position Data). Nothing has changed."));
    // The rows of the first comparison are gone and its values can no longer be taken, so an old
    // result cannot be mistaken for the failed one.
    QCOMPARE(bench.table()->rowCount(), 0);
    QVERIFY(bench.summary().isEmpty());
    QVERIFY(!bench.button(compare_dialog::kTake)->isEnabled());
    QVERIFY(bench.documentIs(document));
    QVERIFY(bench.button(compare_dialog::kCompare)->isEnabled());
}

void CompareDialogTest::cancelDuringTheReadChangesNothing() {
    // The read runs on the line's own thread; the line is held busy until "Cancel" has been clicked,
    // so the click arrives while the read waits to run and the read stops at its first question.
    LineDesk line(true);
    Bench bench(AccessPath::ViaCpu, 1, &line);
    bench.records.data.speeds[0] = 1;
    const AxisDataSet document = bench.records.data;
    bench.button(QStringLiteral("1324"))->click();
    std::promise<void> clicked;
    // Sharing the future makes the lambda copyable. Should a check fail before the promise is set,
    // the promise is destroyed first on return, which also ends this wait, so the line's thread is
    // not left hanging.
    line.run([waitFor = clicked.get_future().share()] { waitFor.wait(); });
    const std::uint64_t requests = bench.ports.simulator().requestCount();
    bench.button(compare_dialog::kCompare)->click();
    QVERIFY(bench.dialog->running());
    QVERIFY(bench.button(compare_dialog::kCancel)->isEnabled());
    QVERIFY(!bench.button(compare_dialog::kCompare)->isEnabled());
    QTest::mouseClick(bench.button(compare_dialog::kCancel), Qt::LeftButton);
    // Must come after the click and before the wait below. Earlier, the read could run before it
    // was cancelled; later, the line would stay blocked until the time ran out.
    clicked.set_value();
    // This wait keeps the event loop turning, which lets the end of the read reach the dialog from
    // the other thread.
    QTRY_VERIFY_WITH_TIMEOUT(!bench.dialog->running(), 30000);
    QVERIFY2(bench.ports.simulator().requestCount() - requests < 10, "the read stopped at the cancel");
    QCOMPARE(bench.summary(), QStringLiteral("The comparison was cancelled. Nothing has changed."));
    QCOMPARE(bench.table()->rowCount(), 0);
    QVERIFY(bench.messages.shown.empty());
    QVERIFY(bench.documentIs(document));
    QVERIFY(!bench.button(compare_dialog::kCancel)->isEnabled());
    QVERIFY(bench.button(compare_dialog::kCompare)->isEnabled());
}

}  // namespace axiora::test

// Creates the application and runs the private slots as tests, calling a slot ending in _data
// first to fill the rows of its test. The include below is needed because the Q_OBJECT class is
// defined in a source file and not in a header.
QTEST_MAIN(axiora::test::CompareDialogTest)
#include "compare_dialog_qtest.moc"
