// The speed data editor on the screen: its controls, the 13 x 10 grid whose speed number is row
// header plus column header, the cells 128 and 129 checked but never filled or stored, O K and its
// message, Cancel and the check mark, the offline refusals, and Write (which also stores) and Read
// against the simulated module on both paths.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "app/enable_rules.h"
#include "app/keep_work.h"
#include "editors/qt/grid_control.h"
#include "editors/qt/grid_editor_bench.h"
#include "editors/qt/speed_data_dialog.h"
#include "records/shared_records.h"

namespace axiora {

namespace {

using Texts = std::vector<std::string>;

// Adds speed-number addressing to the shared editor bench, so tests can say "speed 37" instead of
// a row and a column. Both grid helpers lean on speedRowOf and speedColumnOf. The tests of the
// layout itself use literal coordinates instead, so a mistake in those two functions cannot cancel
// itself out there.
struct Bench : test::GridEditorBench<CSpeedDataDlg> {
    explicit Bench(AccessPath path = AccessPath::ViaCpu) : GridEditorBench(path) {}

    // Speed 37 is read from row 4, column 8, because row 0 and column 0 hold the headers. The
    // numbers 128 and 129 work too and give row 13, columns 9 and 10.
    QString cell(int number) { return grid().valueText(speedRowOf(number), speedColumnOf(number)); }
    // Puts the text straight into the grid's model, with no key presses and no open cell edit. The
    // result only tells whether the model took the text: "-1" and "1x" are taken as well, and it
    // is O K or Write that later judges them.
    bool type(int number, const QString& text) {
        return grid().gridModel().setCellText(speedRowOf(number), speedColumnOf(number), text);
    }
    // Looks into the memory of the simulated module in slot 0, so a check on what was sent does
    // not depend on the dialog's own tables.
    std::uint16_t inModule(int number) {
        return ports.simulator().plc().moduleInSlot(0)->memory().speed(number);
    }
    // Worked out afresh from the records and the marker at each call, so it can be asked before
    // and after an editor closes.
    bool checkMark() {
        return commandUiState(Command::SpeedData, enableInputsOf(records.model, records.monitor, marker))
            .checked;
    }
    // Every entry gets a value of its own in the grid.
    void typeAll(int base) {
        // Entry n gets base + n, so a value stored under the wrong number shows up. A QVERIFY that
        // fails in here leaves only this helper; the calling test is marked as failed but runs on.
        for (int n = 0; n < kSpeedCount; ++n) {
            QVERIFY(type(n, QString::number(base + n)));
        }
    }
};

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Each test builds its own Bench, so records, messages and simulator start
// fresh and the order of the tests does not matter.
class SpeedDataDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void isCreatedHiddenWithItsControls() {
        Bench bench;
        CSpeedDataDlg& dialog = *bench.dialog;
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.isModal());
        QCOMPARE(dialog.objectName(), QStringLiteral("142"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Speed data(Unit:10pps)"));
        // Compares addresses: the grid found by its object name has to be the very widget that
        // grid() hands out.
        QVERIFY(dialog.findChild<GridControl*>(QStringLiteral("1053")) == &dialog.grid());
        bench.verifyCommonControls(12);
    }

    void gridHas13RowsOf10WithBoldGreyRowHeaders() {
        Bench bench;
        GridControl& grid = bench.grid();
        QCOMPARE(grid.rowCount(), 13);
        QCOMPARE(grid.colCount(), 10);
        // 18 by 45 pixels at the least, and all alike: larger where the texts need it in the font.
        for (int r = 0; r <= 13; ++r) {
            QVERIFY(grid.rowHeightOf(r) >= 18);
            QCOMPARE(grid.rowHeightOf(r), grid.rowHeightOf(0));
        }
        for (int c = 0; c <= 10; ++c) {
            QVERIFY(grid.colWidthOf(c) >= 45);
            QCOMPARE(grid.colWidthOf(c), grid.colWidthOf(0));
        }
        QCOMPARE(grid.valueText(0, 0), QString());
        for (int c = 1; c <= 10; ++c) {
            QCOMPARE(grid.valueText(0, c), QString::number(c - 1));
            QCOMPARE(grid.gridModel().cellFont(0, c).weight(), QFont::Normal);
        }
        for (int r = 1; r <= 13; ++r) {
            // Row 13 shows 120, so with column header 9 the last cell of the grid stands for 129.
            QCOMPARE(grid.valueText(r, 0), QString::number(10 * (r - 1)));
            const QFont font = grid.gridModel().cellFont(r, 0);
            QCOMPARE(font.pointSize(), 10);
            QCOMPARE(font.weight(), QFont::Bold);
            QCOMPARE(grid.gridModel().cell(r, 0).interior, std::optional<QColor>(QColor(192, 192, 192)));
            for (int c = 1; c <= 10; ++c) {
                QVERIFY(grid.gridModel().cell(r, c).control == GridControlKind::Text);
                // Five characters are just enough for the highest speed allowed, 20000.
                QCOMPARE(grid.gridModel().cell(r, c).maxLength, 5);
                QCOMPARE(grid.gridModel().cellFont(r, c).pointSize(), 10);
            }
        }
    }

    void speedNumberIsRowHeaderPlusColumnHeader() {
        Bench bench;
        // The table is filled before openEditor, because opening is what copies it into the grid.
        bench.records.data.speeds[37] = 777;
        bench.records.data.speeds[127] = 20000;
        bench.dialog->openEditor();
        // Row "30", column "7".
        QCOMPARE(bench.grid().valueText(0, 8), QStringLiteral("7"));
        QCOMPARE(bench.grid().valueText(4, 0), QStringLiteral("30"));
        QCOMPARE(bench.grid().valueText(4, 8), QStringLiteral("777"));
        // Speed 127 is 120 + 7, so it sits in row 13, column 8. It holds 20000, the top of the
        // range, and must not be what O K complains about below.
        QCOMPARE(bench.grid().valueText(13, 8), QStringLiteral("20000"));
        // A bad value there names 37.
        QVERIFY(bench.grid().gridModel().setCellText(4, 8, QStringLiteral("20001")));
        // "1009" is O K. In the other tests "1001" is Write, "1002" is Read and "2" is Cancel.
        bench.click("1009");
        QCOMPARE(bench.messages.texts(),
                 Texts{"Speed data out of range. (range:0 ~20000) Wrong speed data is 37"});
    }

    void theCellsOf128And129AreNeverFilledNorStored() {
        Bench bench;
        // A value other than 0 in each entry makes a filled cell easy to tell from one left empty.
        bench.records.data.speeds.fill(9);
        bench.dialog->openEditor();
        QCOMPARE(bench.cell(127), QStringLiteral("9"));
        QCOMPARE(bench.cell(128), QString());
        QCOMPARE(bench.cell(129), QString());
        QVERIFY(bench.type(128, QStringLiteral("123")));
        QVERIFY(bench.type(129, QStringLiteral("20000")));
        // A copy, not a reference, since it has to keep the state from before O K for the
        // comparison.
        const SpeedTable before = bench.records.data.speeds;
        bench.click("1009");
        QCOMPARE(bench.messages.texts(), Texts{"Speed data setup completed."});
        QCOMPARE(bench.records.data.speeds, before);

        // Bad texts there stop O K naming them; everything before is stored.
        for (const int n : {128, 129}) {
            bench.messages.clear();
            // Speed 127 gets a new value in each round, 128 and then 129, which proves that O K
            // stored it before it stopped at the bad cell.
            QVERIFY(bench.type(127, QString::number(n)));
            QVERIFY(bench.type(n, n == 128 ? QStringLiteral("1x") : QStringLiteral("20001")));
            bench.click("1009");
            QCOMPARE(
                bench.messages.texts(),
                Texts{"Speed data out of range. (range:0 ~20000) Wrong speed data is " + std::to_string(n)});
            QCOMPARE(bench.records.data.speeds[127], std::uint16_t(n));
            // Emptied again so that the next round gets past 128 and reaches the bad text in 129.
            QVERIFY(bench.type(n, QString()));
        }
    }

    void okStoresEntriesBeforeABadCellAndStaysOpen() {
        Bench bench;
        bench.records.data.speeds.fill(5);
        bench.dialog->openEditor();
        bench.typeAll(100);
        QVERIFY(bench.type(0, QStringLiteral("20000")));
        QVERIFY(bench.type(1, QString()));  // empty counts as 0
        // One below the range. O K works through the numbers in order, so 0 to 59 are stored and
        // 60 onwards keep the 5 they began with.
        QVERIFY(bench.type(60, QStringLiteral("-1")));
        bench.click("1009");
        QCOMPARE(bench.messages.texts(),
                 Texts{"Speed data out of range. (range:0 ~20000) Wrong speed data is 60"});
        QVERIFY(bench.dialog->isVisible());
        // A reference, so the checks after the second O K see the table as it is then.
        const SpeedTable& speeds = bench.records.data.speeds;
        QCOMPARE(speeds[0], std::uint16_t{20000});
        QCOMPARE(speeds[1], std::uint16_t{0});
        // 100 + 59 from typeAll: the last entry stored before the bad cell.
        QCOMPARE(speeds[59], std::uint16_t{159});
        QCOMPARE(speeds[60], std::uint16_t{5});
        QCOMPARE(speeds[127], std::uint16_t{5});

        QVERIFY(bench.type(60, QStringLiteral("0")));
        bench.messages.clear();
        bench.click("1009");
        QCOMPARE(bench.messages.texts(), Texts{"Speed data setup completed."});
        // 100 + 127: with cell 60 mended, the entries behind it are stored too.
        QCOMPARE(speeds[127], std::uint16_t{227});
        // Reopened, the window shows the stored values.
        QVERIFY(bench.type(5, QStringLiteral("1")));
        // Opening again while the window is still visible refills the grid, so the "1" just typed
        // gives way to the stored 100 + 5. Speed 1, stored from an empty cell, comes back as "0".
        bench.dialog->openEditor();
        QCOMPARE(bench.cell(5), QStringLiteral("105"));
        QCOMPARE(bench.cell(1), QStringLiteral("0"));
    }

    void cancelHidesAndTheCheckMarkFollowsTheMarker() {
        Bench bench;
        bench.dialog->openEditor();
        QVERIFY(bench.dialog->isVisible());
        // The marker holds the command of the open editor, and the menu's check mark is derived
        // from it.
        QCOMPARE(bench.marker, static_cast<std::int32_t>(Command::SpeedData));
        QVERIFY(bench.checkMark());
        bench.click("2");
        QVERIFY(!bench.dialog->isVisible());
        QCOMPARE(bench.marker, kNoEditorOpen);
        QVERIFY(!bench.checkMark());
        bench.dialog->openEditor();
        // Escape has to do the same as Cancel: hide the window and reset the marker.
        QTest::keyClick(bench.dialog.get(), Qt::Key_Escape);
        QVERIFY(!bench.dialog->isVisible());
        QCOMPARE(bench.marker, kNoEditorOpen);
    }

    // Cancel and Escape let a speed typed and not stored go, without a question; the main window's
    // own question (closing, Open, a dropped file) still comes: Store, Discard or Go on editing.
    void cancelDropsUnstoredEditsTheMainWindowAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("store") << static_cast<int>(KeepWorkAnswer::Keep);
        QTest::newRow("discard") << static_cast<int>(KeepWorkAnswer::Discard);
        QTest::newRow("go on editing") << static_cast<int>(KeepWorkAnswer::Stay);
    }
    void cancelDropsUnstoredEditsTheMainWindowAsks() {
        QFETCH(int, answer);
        const auto chosen = static_cast<KeepWorkAnswer>(answer);
        Bench bench;
        bench.dialog->openEditor();
        QVERIFY(bench.type(37, QStringLiteral("1234")));
        QTest::keyClick(bench.dialog.get(), Qt::Key_Escape);
        QVERIFY(bench.messages.asked.empty());
        QVERIFY(!bench.dialog->isVisible());
        // The typed 1234 never reached the table, which still holds its initial 0.
        QCOMPARE(int{bench.records.data.speeds[37]}, 0);
        // True means that the caller may go on. For a hidden editor it comes back without a
        // question.
        QVERIFY2(bench.dialog->settleUnstoredEdits(), "a hidden editor has nothing to lose");

        bench.dialog->openEditor();
        QCOMPARE(bench.cell(37), QStringLiteral("0"));
        QVERIFY(bench.type(37, QStringLiteral("1234")));
        // The number of the enum value is queued as the reply to the next question, so the values
        // of KeepWorkAnswer have to agree with the order in which the answers are offered.
        bench.messages.answers = {static_cast<std::size_t>(answer)};
        // Only Stay gives false and so holds up the main window; storing and discarding both let
        // it go on.
        QCOMPARE(bench.dialog->settleUnstoredEdits(), chosen != KeepWorkAnswer::Stay);
        QCOMPARE(bench.messages.questions(),
                 Texts{"The grid holds changes that are not stored with O K.\nStore them?"});
        QCOMPARE(int{bench.records.data.speeds[37]}, chosen == KeepWorkAnswer::Keep ? 1234 : 0);
        // Keep stores by the same rules as O K and shows the same message, while the other two
        // answers show none.
        QCOMPARE(bench.messages.texts(),
                 chosen == KeepWorkAnswer::Keep ? Texts{"Speed data setup completed."} : Texts{});
    }

    // The cells 128 and 129 have no entry: text there is nothing to lose. Nor is a speed stored by Write.
    void cellsWithoutAnEntryAndWrittenSpeedsAreNotAskedAbout() {
        Bench bench;
        bench.dialog->openEditor();
        QVERIFY(bench.type(128, QStringLiteral("9")));
        QVERIFY(bench.type(3, QStringLiteral("30")));
        bench.click("1001");
        QCOMPARE(bench.records.data.speeds[3], std::uint16_t{30});
        // The grid still holds "9" in 128 and "30" in 3. The first has no entry to differ from and
        // the second now equals its entry, so no question is due.
        QVERIFY(bench.dialog->settleUnstoredEdits());
        QVERIFY(bench.messages.asked.empty());
    }

    void writeAndReadWaitForMonitoringToStop() {
        Bench bench;
        bench.records.monitor.active = 1;
        bench.dialog->openEditor();
        bench.typeAll(1);
        bench.click("1001");
        bench.click("1002");
        const std::string stopFirst =
            "Monitoring is running and holds the communication port.\nPress \"Mon Off\" to stop monitoring, "
            "then "
            "try again.";
        // One refusal for Write and one for Read, with the same text.
        QCOMPARE(bench.messages.texts(), (Texts{stopFirst, stopFirst}));
        // The refusal comes before any traffic: the simulator has not seen a single request.
        QCOMPARE(bench.ports.simulator().requestCount(), std::uint64_t{0});
        // Cell 10 holds 11 from typeAll(1), so a stored grid would show here.
        QCOMPARE(bench.records.data.speeds[10], std::uint16_t{0});  // the refused Write stored nothing
    }

    void writeAndReadAreRefusedOffline() {
        Bench bench;
        // Offline is a setting of the model record, whereas the refusal tested above comes from
        // the monitor record.
        bench.records.model.offlineSelected = true;
        bench.dialog->openEditor();
        bench.typeAll(1);
        bench.click("1001");
        bench.click("1002");
        QCOMPARE(bench.messages.texts(),
                 (Texts{"Not supported in Off-line state.", "Not supported in Off-line state."}));
        QCOMPARE(bench.ports.simulator().requestCount(), std::uint64_t{0});
        QCOMPARE(bench.records.data.speeds[10], std::uint16_t{0});  // the refused Write stored nothing
    }

    void writeStoresAndSends_data() {
        QTest::addColumn<int>("path");
        QTest::newRow("via-CPU") << static_cast<int>(AccessPath::ViaCpu);
        QTest::newRow("direct") << static_cast<int>(AccessPath::Direct);
    }

    void writeStoresAndSends() {
        QFETCH(int, path);
        Bench bench(static_cast<AccessPath>(path));
        bench.dialog->openEditor();
        bench.typeAll(300);
        QVERIFY(bench.type(0, QStringLiteral("20000")));
        // A valid text in a cell without an entry must not stop Write.
        QVERIFY(bench.type(129, QStringLiteral("7")));
        bool waitCursorDuringTransfer = false;
        // click returns only when the transfer is over, so the wait cursor has to be looked at
        // from inside, in the simulator's trace callback. Each call overwrites the flag, which
        // therefore ends up with what the last one saw.
        bench.ports.simulator().setTrace([&waitCursorDuringTransfer](std::string_view) {
            const QCursor* cursor = QApplication::overrideCursor();
            waitCursorDuringTransfer = cursor != nullptr && cursor->shape() == Qt::WaitCursor;
        });
        bench.click("1001");
        QVERIFY(waitCursorDuringTransfer);
        // The override cursor must be taken off again, or the whole application would go on
        // showing the wait cursor.
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QCOMPARE(bench.messages.texts(), Texts{"Data write is completed"});
        QCOMPARE(bench.inModule(0), std::uint16_t{20000});
        // 300 + 127, read from the module: the last entry arrived under its own number.
        QCOMPARE(bench.inModule(127), std::uint16_t{427});
        // Unlike the other editors' Write, this one also stores: what O K would have stored.
        QCOMPARE(bench.records.data.speeds[0], std::uint16_t{20000});
        QCOMPARE(bench.records.data.speeds[127], std::uint16_t{427});
        // The copy used for sending and the stored table must agree after a Write.
        QCOMPARE(bench.dialog->sendCopy(), bench.records.data.speeds);
        QCOMPARE(bench.dialog->progressBar().value(), 0);
    }

    void aBadCellStopsWriteAndNothingIsStoredOrSent() {
        Bench bench(AccessPath::Direct);
        bench.dialog->openEditor();
        bench.typeAll(1);
        // The bad text stands behind all the entries. O K would have stored 0 to 127 before
        // stopping there; Write checks the whole grid first, so speed 0 stays 0 although its cell
        // holds 1.
        QVERIFY(bench.type(128, QStringLiteral("abc")));
        bench.click("1001");
        QCOMPARE(bench.messages.texts(),
                 Texts{"Speed data out of range. (range:0 ~20000) Wrong speed data is 128"});
        QCOMPARE(bench.records.data.speeds[0], std::uint16_t{0});
        QCOMPARE(bench.records.data.speeds[127], std::uint16_t{0});
        QCOMPARE(bench.ports.simulator().requestCount(), std::uint64_t{0});
    }

    // Borrows the rows of the Write test, so Read is run on the same two paths.
    void readBringsTheModuleTableIntoTheTableAndTheGrid_data() { writeStoresAndSends_data(); }

    void readBringsTheModuleTableIntoTheTableAndTheGrid() {
        QFETCH(int, path);
        Bench bench(static_cast<AccessPath>(path));
        sim::ModuleMemory& memory = bench.ports.simulator().plc().moduleInSlot(0)->memory();
        for (int n = 0; n < kSpeedCount; ++n) {
            // Steps of 3 give each speed a value of its own: 1000 for speed 0 and 1000 + 127 * 3 =
            // 1381 for speed 127.
            memory.teachSpeed(n, static_cast<std::uint16_t>(1000 + n * 3));
        }
        memory.teachSpeed(64, 30000);  // outside the editor's range: stored as received
        bench.dialog->openEditor();
        QVERIFY(bench.type(128, QStringLiteral("12")));
        // An edit left open is dropped: the grid shows what was read.
        bench.grid().setCurrentCell(speedRowOf(127), speedColumnOf(127));
        // Real key presses this time, because type() would change the model without opening an
        // edit. The open edit sits on 127, whose cell must later show 1381 and not 5.
        QTest::keyClicks(&bench.grid(), QStringLiteral("5"));
        QVERIFY(bench.grid().isEditing());
        bench.click("1002");
        QVERIFY(!bench.grid().isEditing());
        QCOMPARE(bench.messages.texts(), Texts{"Data receiving is completed"});
        QCOMPARE(bench.records.data.speeds[0], std::uint16_t{1000});
        QCOMPARE(bench.records.data.speeds[127], std::uint16_t{1381});
        QCOMPARE(bench.records.data.speeds[64], std::uint16_t{30000});
        QCOMPARE(bench.cell(127), QStringLiteral("1381"));
        QCOMPARE(bench.cell(64), QStringLiteral("30000"));
        QCOMPARE(bench.cell(128), QStringLiteral("12"));  // never filled
    }

    void aReadThatFailsLeavesTheTableAndTheGrid() {
        Bench bench(AccessPath::ViaCpu);
        // The table holds 33 and the grid 34, so the checks can tell the two apart and notice a
        // change to either.
        bench.records.data.speeds[3] = 33;
        bench.dialog->openEditor();
        QVERIFY(bench.type(3, QStringLiteral("34")));
        // The third block gets no reply.
        sim::FaultRule lost;
        // Two blocks have already arrived when the third goes unanswered, so this also shows that
        // a partly received table is not taken over.
        lost.requestNumber = 3;
        lost.times = 1;
        lost.fault = sim::Fault{sim::FaultKind::NoReply, 0};
        bench.ports.simulator().faults().add(lost);
        bench.click("1002");
        // Only the number of messages is checked here, not the wording.
        QCOMPARE(bench.messages.texts().size(), std::size_t{1});
        QCOMPARE(bench.records.data.speeds[3], std::uint16_t{33});
        QCOMPARE(bench.cell(3), QStringLiteral("34"));
        // The wait cursor has to go on the failure path as well.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }
};

}  // namespace axiora

// Supplies main with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(axiora::SpeedDataDialogTest)
#include "speed_data_dialog_qtest.moc"
