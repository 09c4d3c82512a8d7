// The position data editor on the screen: its controls and grid, the fill from a PositionTable with
// every flag and mode (and the "exception error" of a mode with no name), O K with its four messages
// and the rows stored before a failing one, the caption, the open editor marker and its check mark,
// Cancel, the offline refusals, and Write and Read against the simulated module on both paths.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "app/enable_rules.h"
#include "app/keep_work.h"
#include "data/module_images.h"
#include "data/sign_magnitude.h"
#include "editors/qt/grid_control.h"
#include "editors/qt/grid_editor_bench.h"
#include "editors/qt/pos_data_dialog.h"
#include "records/shared_records.h"

namespace axiora {

namespace {

using Texts = std::vector<std::string>;

// The address is given as a signed number and stored as magnitude plus a sign bit in bit 24: -100
// becomes 0x01000064 and 5 stays 5. The two reserved bytes are zero here; a test that needs them
// sets them itself.
PositionStep makeStep(std::uint8_t flags, std::uint8_t mode, std::int32_t address, std::uint8_t mCode = 0,
                      std::uint8_t speed = 0, std::uint16_t dwell = 0) {
    return PositionStep{flags, mode, {0, 0}, encodeSignMagnitude24(address), mCode, speed, dwell};
}

// Compares the fields that the grid edits and leaves out the reserved bytes, which a Read keeps
// from the document and which may therefore differ from the module's. The three-iterator
// std::equal takes the length from a alone, so b must hold at least as many steps.
bool sameSteps(const PositionTable& a, const PositionTable& b) {
    return std::equal(a.begin(), a.end(), b.begin(), [](const PositionStep& x, const PositionStep& y) {
        return x.flags == y.flags && x.mode == y.mode && x.address == y.address && x.mCode == y.mCode &&
               x.speedNumber == y.speedNumber && x.dwell == y.dwell;
    });
}

// One editor over the simulated module, for a path (the module has two axes).
struct Bench : test::GridEditorBench<CPosDataDlg> {
    // With lineThread false a click on Write or Read returns after the transfer has ended, and the
    // tests check messages straight after it. With true the transfer may still be running when the
    // click returns, so waitForLine must come before any check.
    explicit Bench(AccessPath path = AccessPath::ViaCpu, bool lineThread = false)
        : GridEditorBench(path, lineThread) {}

    // Steps count from 0 and grid row 0 holds the headers, so step 0 is row 1 and step 299 is row
    // 300. The enum value of a column is its grid column number.
    QString cell(int step, PositionColumn column) {
        return grid().valueText(step + 1, static_cast<int>(column));
    }
    // Sets the text through the model without opening a cell editor. A test about a half-typed
    // value has to use setCurrentCell and key events instead. The result is the model's own
    // verdict, so callers wrap it in QVERIFY.
    bool type(int step, PositionColumn column, const QString& text) {
        return grid().gridModel().setCellText(step + 1, static_cast<int>(column), text);
    }
    // The X or Y position table as the module holds it.
    PositionTable moduleSteps(Axis axis) {
        // Reads the memory of the simulated module directly instead of asking the dialog for a
        // Read, so a Write can be checked independently of the code that reads.
        const auto bytes = ports.simulator().plc().moduleInSlot(0)->memory().bytes(
            axis == Axis::X ? DataArea::XPositions : DataArea::YPositions);
        PositionImage image{};
        // The count comes from the image, so the module's area may be longer than the image but
        // must not be shorter.
        std::copy_n(bytes.begin(), image.size(), image.begin());
        PositionTable table{};
        unpackPositionTable(image, table);
        return table;
    }
    // Works the menu state out from the bench's records and marker with the application's own
    // rule, so the check mark can be tested without a main window.
    bool checkMark(Command command) {
        return commandUiState(command, enableInputsOf(records.model, records.monitor, marker)).checked;
    }
};

// The index is the mode number kept in a step, so the order matters: "repeat" is stored as 1 and
// "const(pos)" as 5. The fill test walks this list by number.
constexpr std::array<const char*, 6> kModeNames{"single", "repeat", "auto", "cont", "const", "const(pos)"};

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. Each test builds a Bench of its own, so no records, marker or messages
// carry over and the tests may run in any order.
class PosDataDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void isCreatedHiddenWithItsControls() {
        Bench bench;
        CPosDataDlg& dialog = *bench.dialog;
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.isModal());
        QCOMPARE(dialog.objectName(), QStringLiteral("130"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("X Axis Position Data(Pulse]"));
        // Controls are found by object name, which is a number written as text. In the tests below
        // "1009" is O K, "1001" Write, "1002" Read and "2" Cancel. Renaming a control breaks these
        // lookups.
        QVERIFY(dialog.findChild<GridControl*>(QStringLiteral("1004")) == &dialog.grid());
        bench.verifyCommonControls(92);
    }

    void gridHas300StepsOfNineColumns() {
        Bench bench;
        GridControl& grid = bench.grid();
        // The counts leave out the header row and the step number column, which is why row 300 and
        // column 9 are valid indexes in the checks below.
        QCOMPARE(grid.rowCount(), 300);
        QCOMPARE(grid.colCount(), 9);
        QVERIFY(grid.rowHeightOf(0) >= 40);
        // The widths of the layout at the least: wider where a text needs it in the grid's font.
        const int widths[] = {35, 45, 45, 55, 50, 72, 75, 60, 60, 60};
        const char* headers[] = {
            "Step No.", "Coordinates", "Over\r\nride\r\n", "Op. Method", "Invalid/Valid",
            "Op. Mode", "Address",     "M Code",           "Speed No.",  "Dwell\r\n(x10ms)\r\n"};
        for (int c = 0; c <= 9; ++c) {
            QVERIFY(grid.colWidthOf(c) >= widths[c]);
            QCOMPARE(grid.valueText(0, c), QLatin1String(headers[c]));
        }
        // Header sections count from 0 without the step number column, so section 8 is grid column
        // 9. The model turns the carriage return and line feed into a single line feed and drops
        // the trailing one, while valueText keeps the raw text.
        QCOMPARE(grid.model()->headerData(8, Qt::Horizontal).toString(), QStringLiteral("Dwell\n(x10ms)"));
        // Column 0 shows the step number, which is the row less one.
        QCOMPARE(grid.valueText(1, 0), QStringLiteral("0"));
        QCOMPARE(grid.valueText(300, 0), QStringLiteral("299"));

        // Lists for columns 1 to 5. In the four two-way lists the first text stands for a clear
        // flag bit and the second for a set one; the fifth list is in order of mode number.
        const QStringList choices[] = {{"abs", "inc"},
                                       {"dis", "en"},
                                       {"cont", "end"},
                                       {"invalid", "valid"},
                                       {"single", "repeat", "auto", "cont", "const", "const(pos)"}};
        // Length limits for columns 6 to 9: nine characters hold "-16744447", and three hold 255,
        // 127 and 999. The limit alone does not keep values in range, since "256" fits as well, so
        // O K and Write check the numbers again.
        const int lengths[] = {9, 3, 3, 3};
        // The first, a middle and the last row stand for the whole grid, which catches a setup
        // loop that stops one row short.
        for (const int row : {1, 150, 300}) {
            for (int c = 1; c <= 5; ++c) {
                const GridCell& cell = grid.gridModel().cell(row, c);
                QVERIFY(cell.control == GridControlKind::DropDownList);
                QCOMPARE(cell.choices, choices[c - 1]);
            }
            for (int c = 6; c <= 9; ++c) {
                const GridCell& cell = grid.gridModel().cell(row, c);
                QVERIFY(cell.control == GridControlKind::Text);
                QCOMPARE(cell.maxLength, lengths[c - 6]);
            }
            QCOMPARE(grid.gridModel().cellFont(row, 3).pointSize(), 10);
        }
        QCOMPARE(grid.gridModel().cellFont(0, 3).pointSize(), 10);
    }

    void fillShowsEveryFlagAndMode() {
        Bench bench;
        // This is a reference into the document, and the dialog takes its values when it is
        // opened, so the steps are filled in before openForAxis.
        PositionTable& table = bench.records.data.steps(Axis::X);
        // Steps 0 to 4 set no flag and then one flag each, so a column that looks at the wrong bit
        // shows up: 0x20 gives "inc", 0x10 "en", 0x40 "end" and 0x80 "valid".
        table[0] = makeStep(0x00, 0, 0);
        table[1] = makeStep(0x20, 0, 0);
        table[2] = makeStep(0x10, 0, 0);
        table[3] = makeStep(0x40, 0, 0);
        table[4] = makeStep(0x80, 0, 0);
        // Steps 5 to 10 carry modes 0 to 5 with all four flags set, which shows that flags and
        // mode do not disturb each other.
        for (std::uint8_t m = 0; m < 6; ++m) {
            table[5u + m] = makeStep(0xF0, m, 0);
        }
        table[11] = makeStep(0, 0x34, -16744447, 255, 127, 999);  // mode 4 in the low bits
        bench.dialog->openForAxis(Axis::X);

        // Gathers the four flag columns of a step in grid order, so one comparison also proves
        // that the other three flags were left alone.
        const auto flags = [&bench](int step) {
            return Texts{bench.cell(step, PositionColumn::Coordinates).toStdString(),
                         bench.cell(step, PositionColumn::Override).toStdString(),
                         bench.cell(step, PositionColumn::Method).toStdString(),
                         bench.cell(step, PositionColumn::Validity).toStdString()};
        };
        QCOMPARE(flags(0), (Texts{"abs", "dis", "cont", "invalid"}));
        QCOMPARE(flags(1), (Texts{"inc", "dis", "cont", "invalid"}));
        QCOMPARE(flags(2), (Texts{"abs", "en", "cont", "invalid"}));
        QCOMPARE(flags(3), (Texts{"abs", "dis", "end", "invalid"}));
        QCOMPARE(flags(4), (Texts{"abs", "dis", "cont", "valid"}));
        for (int m = 0; m < 6; ++m) {
            QCOMPARE(bench.cell(5 + m, PositionColumn::Mode),
                     QLatin1String(kModeNames[static_cast<std::size_t>(m)]));
            QCOMPARE(flags(5 + m), (Texts{"inc", "en", "end", "valid"}));
        }
        // 0x34 is binary 0011 0100. The upper bits are ignored and the low ones give 4, the index
        // of "const".
        QCOMPARE(bench.cell(11, PositionColumn::Mode), QStringLiteral("const"));
        QCOMPARE(bench.cell(11, PositionColumn::Address), QStringLiteral("-16744447"));
        QCOMPARE(bench.cell(11, PositionColumn::MCode), QStringLiteral("255"));
        QCOMPARE(bench.cell(11, PositionColumn::SpeedNumber), QStringLiteral("127"));
        QCOMPARE(bench.cell(11, PositionColumn::Dwell), QStringLiteral("999"));
        // The last step was never set, so its 0 shows that the fill runs to the end of the table.
        QCOMPARE(bench.cell(299, PositionColumn::Address), QStringLiteral("0"));
        QVERIFY(bench.messages.shown.empty());
        // The fill changes values only: the cell kinds and lists stay.
        QCOMPARE(bench.grid().gridModel().cell(6, 5).choices.size(), 6);
        // A fill that put up a wait cursor must take it down again, or the whole application would
        // keep showing it.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void aModeWithoutANameShowsExceptionErrorAndItsCellKeepsItsText() {
        Bench bench;
        PositionTable& table = bench.records.data.steps(Axis::X);
        table[7] = makeStep(0x80, 2, 70);
        // This first opening gives the mode cells a known text, "auto" for step 7 and "single" for
        // step 8, so that the second fill can be seen to leave them alone.
        bench.dialog->openForAxis(Axis::X);
        QCOMPARE(bench.cell(7, PositionColumn::Mode), QStringLiteral("auto"));

        // Mode 9 lies past the last name, 5. Flags and address change too, which separates the
        // columns that are refilled from the mode cell that is not.
        table[7] = makeStep(0x00, 9, 71);
        table[8] = makeStep(0x00, 0x0F, 0);
        bench.dialog->openForAxis(Axis::X);
        // One box for the fill, naming the steps.
        QCOMPARE(bench.messages.texts(),
                 Texts{"exception error\nThe operation mode of these steps has no name: 7, 8"});
        QCOMPARE(bench.cell(7, PositionColumn::Mode), QStringLiteral("auto"));
        QCOMPARE(bench.cell(7, PositionColumn::Validity), QStringLiteral("invalid"));  // the rest is refilled
        QCOMPARE(bench.cell(7, PositionColumn::Address), QStringLiteral("71"));
        // Step 8 held mode 0 at the first opening, so its cell still says "single" although the
        // table now holds 0x0F.
        QCOMPARE(bench.cell(8, PositionColumn::Mode), QStringLiteral("single"));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void openingForAnAxisSetsCaptionMarkerAndCheckMark() {
        Bench bench;
        // The two axes get different addresses, so a window filled from the wrong table is
        // noticed.
        bench.records.data.steps(Axis::X)[0] = makeStep(0, 0, 5);
        bench.records.data.steps(Axis::Y)[0] = makeStep(0, 0, 6);
        bench.dialog->openForAxis(Axis::X);
        QVERIFY(bench.dialog->isVisible());
        // The marker holds the number of the command that opened the window, and the check mark of
        // the menu entry follows from it. That is why the two axes need different commands.
        QCOMPARE(bench.marker, static_cast<std::int32_t>(Command::XAxisPositionData));
        QVERIFY(bench.checkMark(Command::XAxisPositionData));
        QVERIFY(!bench.checkMark(Command::YAxisPositionData));
        QCOMPARE(bench.cell(0, PositionColumn::Address), QStringLiteral("5"));

        // An unsaved edit is lost when the window is opened again, for either axis.
        QVERIFY(bench.type(1, PositionColumn::Address, QStringLiteral("123")));
        bench.dialog->openForAxis(Axis::Y);
        QCOMPARE(bench.dialog->windowTitle(), QStringLiteral("Y Axis Position Data(Pulse]"));
        QCOMPARE(bench.dialog->axis(), Axis::Y);
        QCOMPARE(bench.marker, static_cast<std::int32_t>(Command::YAxisPositionData));
        QVERIFY(bench.checkMark(Command::YAxisPositionData));
        QVERIFY(!bench.checkMark(Command::XAxisPositionData));
        QCOMPARE(bench.cell(0, PositionColumn::Address), QStringLiteral("6"));
        QCOMPARE(bench.cell(1, PositionColumn::Address), QStringLiteral("0"));

        bench.dialog->openForAxis(Axis::X);
        QCOMPARE(bench.dialog->windowTitle(), QStringLiteral("X Axis Position Data(Pulse]"));
    }

    void cancelAndTheCloseBoxHideTheWindowAndClearTheMarker() {
        Bench bench;
        bench.dialog->openForAxis(Axis::X);
        // Cancel and the window's own close() arrive by different routes, and both have to clear
        // the marker. Otherwise the menu would keep its check mark for a hidden window.
        bench.click("2");
        QVERIFY(!bench.dialog->isVisible());
        QCOMPARE(bench.marker, kNoEditorOpen);
        QVERIFY(!bench.checkMark(Command::XAxisPositionData));

        bench.dialog->openForAxis(Axis::Y);
        QVERIFY(bench.dialog->close());
        QVERIFY(!bench.dialog->isVisible());
        QCOMPARE(bench.marker, kNoEditorOpen);

        // Without edits nothing is asked.
        QVERIFY(bench.messages.asked.empty());
    }

    // Cancel, Escape and the close box are the user's word to let unstored edits go: nothing is
    // asked, the window hides, the data set keeps its values and the next opening shows them.
    void hidingDropsUnstoredEditsWithoutAsking_data() {
        QTest::addColumn<int>("how");  // 0 Cancel, 1 Escape, 2 the close box
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }
    // Leaves one finished edit in step 0 and one half-typed value in step 1, then hides the window
    // in the way the row names.
    void hidingDropsUnstoredEditsWithoutAsking() {
        QFETCH(int, how);
        Bench bench;
        bench.records.data.steps(Axis::X)[0] = makeStep(0, 0, 5);
        bench.dialog->openForAxis(Axis::X);
        QVERIFY(bench.type(0, PositionColumn::Address, QStringLiteral("77")));
        // A value still in its cell's editor goes too.
        bench.grid().setCurrentCell(2, static_cast<int>(PositionColumn::MCode));
        // Typing a digit on the current cell opens its editor with that digit, so the 9 is not yet
        // in the grid when the window is hidden.
        QTest::keyClick(&bench.grid(), Qt::Key_9);
        QVERIFY(bench.grid().isEditing());
        if (how == 0) {
            bench.click("2");
        } else if (how == 1) {
            QTest::keyClick(bench.dialog.get(), Qt::Key_Escape);
            QTest::keyClick(bench.dialog.get(), Qt::Key_Escape);  // the first one closes the cell's editor
        } else {
            QVERIFY(bench.dialog->close());
        }
        QVERIFY(bench.messages.asked.empty());
        QVERIFY(!bench.dialog->isVisible());
        QCOMPARE(bench.marker, kNoEditorOpen);
        QCOMPARE(bench.records.data.steps(Axis::X)[0].address, encodeSignMagnitude24(5));
        // setCurrentCell takes a grid row, so row 2 above is step 1. Its M code must still be 0,
        // which shows that closing the cell's editor did not carry the 9 into the document.
        QCOMPARE(bench.records.data.steps(Axis::X)[1].mCode, std::uint8_t{0});
        QVERIFY(bench.messages.texts().empty());

        bench.dialog->openForAxis(Axis::X);
        QCOMPARE(bench.cell(0, PositionColumn::Address), QStringLiteral("5"));
        QCOMPARE(bench.cell(1, PositionColumn::MCode), QStringLiteral("0"));
        // A fresh fill is the new baseline, so the dialog reports no unstored edits right after
        // opening.
        QVERIFY(!bench.dialog->holdsUnstoredEdits());
    }

    // When the main window is about to drop the grid (closing, Open, a dropped file) it asks first:
    // Store stores as O K does, Discard stores nothing, Go on editing keeps the edits; only Go on
    // editing stops the main window.
    void settlingAsksStoreDiscardOrGoOnEditing_data() {
        // The enum value travels as an int because it serves twice: as the expected outcome and as
        // the answer the bench gives to the question.
        QTest::addColumn<int>("answer");
        QTest::newRow("store") << static_cast<int>(KeepWorkAnswer::Keep);
        QTest::newRow("discard") << static_cast<int>(KeepWorkAnswer::Discard);
        QTest::newRow("go on editing") << static_cast<int>(KeepWorkAnswer::Stay);
    }
    void settlingAsksStoreDiscardOrGoOnEditing() {
        QFETCH(int, answer);
        const auto chosen = static_cast<KeepWorkAnswer>(answer);
        Bench bench;
        bench.dialog->openForAxis(Axis::X);
        QVERIFY(bench.type(0, PositionColumn::Address, QStringLiteral("77")));
        // The answer has to be queued before the call, because settleUnstoredEdits asks and acts
        // on the reply before it returns.
        bench.messages.answers = {static_cast<std::size_t>(answer)};
        // True tells the main window that it may go on. Store and Discard both return true here,
        // and Stay returns false.
        QCOMPARE(bench.dialog->settleUnstoredEdits(), chosen != KeepWorkAnswer::Stay);
        QCOMPARE(bench.messages.questions(),
                 Texts{"The grid holds changes that are not stored with O K.\nStore them?"});
        QCOMPARE(bench.messages.asked.front().answers, (Texts{"Store", "Discard", "Go on editing"}));
        // Store is the one answer that changes the document: step 0 becomes 77, and after the
        // other two it is still 0.
        QCOMPARE(bench.records.data.steps(Axis::X)[0].address, chosen == KeepWorkAnswer::Keep ? 77u : 0u);
        QCOMPARE(bench.messages.texts(),
                 chosen == KeepWorkAnswer::Keep ? Texts{"Position address setting is completed."} : Texts{});
        // The grid is not refilled by any of the three answers, so the typed text is still there
        // even after Discard.
        QCOMPARE(bench.cell(0, PositionColumn::Address), QStringLiteral("77"));
    }

    // Store stops at a bad row as O K does: its message, the rows before it stored, and the main
    // window must not go on.
    void storingABadRowStopsTheMainWindow() {
        Bench bench;
        bench.dialog->openForAxis(Axis::X);
        QVERIFY(bench.type(0, PositionColumn::Address, QStringLiteral("5")));
        // 300 is over the limit of 255 for an M code. Step 0 comes earlier and is good, so it
        // shows that rows before the failure are stored.
        QVERIFY(bench.type(9, PositionColumn::MCode, QStringLiteral("300")));
        bench.messages.answers = {static_cast<std::size_t>(KeepWorkAnswer::Keep)};
        // False also covers a Store that failed. The main window would otherwise drop the grid
        // together with the rows that were not stored.
        QVERIFY(!bench.dialog->settleUnstoredEdits());
        QCOMPARE(bench.messages.texts(),
                 Texts{"M Code out of range. (range:0 ~ 255) Wrong set step number is 9."});
        QVERIFY(bench.dialog->isVisible());
        QCOMPARE(bench.records.data.steps(Axis::X)[0].address, 5u);
    }

    // Only what would be lost is asked about: not an edit retyped as the stored value, not edits stored
    // with O K, not a row whose out-of-range value came with the fill; but an edit that Write sent and
    // did not store is.
    void onlyEditsThatWouldBeLostAreAskedAbout() {
        Bench bench;
        bench.records.data.steps(Axis::X)[20] = makeStep(0, 0, 0, 0, 0, 1500);
        bench.dialog->openForAxis(Axis::X);
        // The text differs from the filled "0" but has the same value, so edits are compared by
        // value and not by spelling.
        QVERIFY(bench.type(0, PositionColumn::Address, QStringLiteral(" +0")));
        // Step 20 still shows 1500, which O K would refuse. It came with the fill and was not
        // edited, so it neither raises the question nor blocks the main window.
        QVERIFY(bench.dialog->settleUnstoredEdits());
        QVERIFY(bench.messages.asked.empty());

        QVERIFY(bench.type(1, PositionColumn::Address, QStringLiteral("12")));
        // The dwell of 1500 has to be replaced before O K, as it would stop the store at step 20
        // and the completion message would not come.
        QVERIFY(bench.type(20, PositionColumn::Dwell, QStringLiteral("15")));
        bench.click("1009");
        QCOMPARE(bench.messages.texts(), Texts{"Position address setting is completed."});
        QVERIFY(bench.dialog->settleUnstoredEdits());
        QVERIFY(bench.messages.asked.empty());

        QVERIFY(bench.type(2, PositionColumn::Address, QStringLiteral("34")));
        bench.click("1001");  // sent, not stored
        // Write compares nothing with the document and stores nothing in it, so step 2 still
        // differs from it and the question is asked. Stay makes the call return false.
        bench.messages.answers = {static_cast<std::size_t>(KeepWorkAnswer::Stay)};
        QVERIFY(!bench.dialog->settleUnstoredEdits());
        QCOMPARE(bench.messages.asked.size(), std::size_t{1});
        QVERIFY(bench.dialog->isVisible());
    }

    void writeAndReadWaitForMonitoringToStop() {
        Bench bench;
        bench.dialog->openForAxis(Axis::X);
        // Set after opening on purpose: the buttons have to look at the monitor state when they
        // are clicked, not when the window opens.
        bench.records.monitor.active = 1;  // monitoring started while the window was open
        QVERIFY(bench.type(0, PositionColumn::Address, QStringLiteral("9")));
        bench.click("1001");
        bench.click("1002");
        const std::string stopFirst =
            "Monitoring is running and holds the communication port.\nPress \"Mon Off\" to stop monitoring, "
            "then "
            "try again.";
        QCOMPARE(bench.messages.texts(), (Texts{stopFirst, stopFirst}));
        // The refusal comes before the line is used, so the simulated module has seen no request
        // at all.
        QCOMPARE(bench.ports.simulator().requestCount(), std::uint64_t{0});
        QCOMPARE(bench.cell(0, PositionColumn::Address), QStringLiteral("9"));
        // O K needs no port.
        bench.messages.clear();
        bench.click("1009");
        QCOMPARE(bench.messages.texts(), Texts{"Position address setting is completed."});
    }

    void okStopsAtTheFirstBadRowNamingItsStep_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("message");
        // Qt Test expects each value in a row to have the type declared for its column, so the
        // enum is turned into an int first.
        const auto column = [](PositionColumn c) { return static_cast<int>(c); };
        // 16744448 is one above the limit. With the fault in step 0 no row at all may be stored.
        QTest::newRow("address above")
            << column(PositionColumn::Address) << "16744448" << 0
            << "Position Address out of range. (range:-16744447 ~ 16744447). Step number is 0.";
        QTest::newRow("address below")
            << column(PositionColumn::Address) << "-16744448" << 57
            << "Position Address out of range. (range:-16744447 ~ 16744447). Step number is 57.";
        QTest::newRow("M code 256") << column(PositionColumn::MCode) << "256" << 12
                                    << "M Code out of range. (range:0 ~ 255) Wrong set step number is 12.";
        QTest::newRow("M code letter") << column(PositionColumn::MCode) << "12a" << 3
                                       << "M Code out of range. (range:0 ~ 255) Wrong set step number is 3.";
        QTest::newRow("speed no. 128")
            << column(PositionColumn::SpeedNumber) << "128" << 200
            << "Speed No. out of range. (range:0 ~ 127) Wrong set step number is 200.";
        // A letter counts as out of range and gives the same message as a bad number. The fault is
        // in the last step, so the other 299 rows must have been stored.
        QTest::newRow("dwell letter")
            << column(PositionColumn::Dwell) << "9a" << 299
            << "Dwell Time out of range. (range:0 ~ 999) Wrong set step number is 299.";
        QTest::newRow("dwell minus")
            << column(PositionColumn::Dwell) << "-1" << 45
            << "Dwell Time out of range. (range:0 ~ 999) Wrong set step number is 45.";
    }

    void okStopsAtTheFirstBadRowNamingItsStep() {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(int, step);
        QFETCH(QString, message);
        Bench bench;
        PositionTable& table = bench.records.data.steps(Axis::X);
        // Every step starts with values that differ from those typed later: address s + 1 against
        // -1000 - s, and mode 1 against mode 4. A stored row can thus be told from an untouched
        // one.
        for (int s = 0; s < kStepCount; ++s) {
            table[static_cast<std::size_t>(s)] = makeStep(0x80, 1, s + 1, 1, 2, 3);
        }
        // A copy is needed because table refers to the document, which O K changes.
        const PositionTable old = table;
        bench.dialog->openForAxis(Axis::X);
        // Every row gets new values; one row gets a bad text.
        for (int s = 0; s < kStepCount; ++s) {
            QVERIFY(bench.type(s, PositionColumn::Address, QString::number(-1000 - s)));
            QVERIFY(bench.type(s, PositionColumn::Mode, QStringLiteral("const")));
        }
        // Typed after the loop so that it replaces the good address that the loop gave this row.
        QVERIFY(bench.type(step, static_cast<PositionColumn>(column), text));

        bench.click("1009");
        QCOMPARE(bench.messages.texts(), Texts{message.toStdString()});
        QVERIFY(bench.dialog->isVisible());
        // O K stores row by row and stops at the fault. With the fault in step 57, steps 0 to 56
        // hold the new values and steps 57 to 299 the old ones. The failing row is not stored in
        // part either: its mode is still 1 although the typed "const" was valid.
        for (int s = 0; s < kStepCount; ++s) {
            const PositionStep& now = table[static_cast<std::size_t>(s)];
            if (s < step) {
                QCOMPARE(decodeSignMagnitude24(now.address), -1000 - s);
                QCOMPARE(now.mode, std::uint8_t{4});
            } else {
                QCOMPARE(now.address, old[static_cast<std::size_t>(s)].address);
                QCOMPARE(now.mode, std::uint8_t{1});
            }
        }
    }

    void aDwellAbove999FromTheModuleStopsOk() {
        // Three characters cannot type 1000, but a table read from the module may hold it.
        Bench bench;
        bench.records.data.steps(Axis::X)[20] = makeStep(0, 0, 0, 0, 0, 1500);
        bench.dialog->openForAxis(Axis::X);
        // The fill shows the stored number as it is, without cutting it to 999, so the user can
        // see which value O K objects to.
        QCOMPARE(bench.cell(20, PositionColumn::Dwell), QStringLiteral("1500"));
        bench.click("1009");
        QCOMPARE(bench.messages.texts(),
                 Texts{"Dwell Time out of range. (range:0 ~ 999) Wrong set step number is 20."});
    }

    void okOverValidRowsStoresThemAndStaysOpen() {
        Bench bench;
        bench.dialog->openForAxis(Axis::X);
        // Both ends of the address range are valid; one step further in either direction is
        // refused in the test above.
        QVERIFY(bench.type(0, PositionColumn::Address, QStringLiteral("-16744447")));
        QVERIFY(bench.type(1, PositionColumn::Address, QStringLiteral("16744447")));
        QVERIFY(bench.type(1, PositionColumn::Coordinates, QStringLiteral("inc")));
        QVERIFY(bench.type(1, PositionColumn::Validity, QStringLiteral("valid")));
        QVERIFY(bench.type(1, PositionColumn::Mode, QStringLiteral("repeat")));
        QVERIFY(bench.type(2, PositionColumn::SpeedNumber, QStringLiteral("127")));
        QVERIFY(bench.type(2, PositionColumn::Dwell, QStringLiteral("")));  // empty counts as 0
        QVERIFY(bench.type(2, PositionColumn::MCode, QStringLiteral("-0")));
        // A value still in its cell's editor counts too.
        bench.grid().setCurrentCell(4, static_cast<int>(PositionColumn::Address));
        // The minus sign opens the cell's editor and stays in it as its first character. The
        // digits then go to the line edit itself, which makes the text "-42".
        QTest::keyClick(&bench.grid(), '-');
        QVERIFY(bench.grid().isEditing());
        QTest::keyClicks(bench.grid().findChild<QLineEdit*>(QStringLiteral("gridLineEdit")),
                         QStringLiteral("42"));
        bench.click("1009");
        QVERIFY(!bench.grid().isEditing());
        // Row 4 is step 3. O K closed the editor and took its text before it checked the rows.
        QCOMPARE(decodeSignMagnitude24(bench.records.data.steps(Axis::X)[3].address), -42);
        QCOMPARE(bench.messages.texts(), Texts{"Position address setting is completed."});
        QVERIFY(bench.dialog->isVisible());
        const PositionTable& table = bench.records.data.steps(Axis::X);
        // 16744447 is 0x00FF7FFF. The same number with a minus sign differs in bit 24 alone and
        // gives 0x01FF7FFF, so this is not two's complement.
        QCOMPARE(table[0].address, 0x01FF7FFFu);
        QCOMPARE(table[1].address, 0x00FF7FFFu);
        // "valid" is 0x80 and "inc" is 0x20, together 0xA0. The other two columns still say "dis"
        // and "cont" and add nothing.
        QCOMPARE(table[1].flags, std::uint8_t{0xA0});
        QCOMPARE(table[1].mode, std::uint8_t{1});
        QCOMPARE(table[2].speedNumber, std::uint8_t{127});
        QCOMPARE(table[2].dwell, std::uint16_t{0});
        QVERIFY(bench.records.data.steps(Axis::Y)[1].address == 0u);  // the other axis is untouched

        // Reopened, the window shows what was stored.
        bench.dialog->openForAxis(Axis::X);
        QCOMPARE(bench.cell(1, PositionColumn::Address), QStringLiteral("16744447"));
        QCOMPARE(bench.cell(1, PositionColumn::Mode), QStringLiteral("repeat"));
    }

    void aPasteChangesOnlyTheGridUntilOk() {
        Bench bench;
        bench.dialog->openForAxis(Axis::X);
        // The paste starts at the current cell: row 3 is step 2 and column 1 is Coordinates. The
        // second line of text therefore lands in step 3.
        bench.grid().setCurrentCell(3, 1);
        const GridControl::PasteOutcome outcome = bench.grid().pasteText(QStringLiteral(
            "inc\ten\tend\tvalid\tauto\t-250\t9\t4\t100\r\nbad\tdis\tcont\tinvalid\tsingle\t1\t2\t3\t4\r\n"));
        // "bad" is not in the list of the Coordinates column, so that single cell is refused and
        // keeps its "abs". The paste as a whole still goes on.
        QCOMPARE(outcome.refused, 1);
        QCOMPARE(bench.cell(2, PositionColumn::Address), QStringLiteral("-250"));
        QCOMPARE(bench.cell(3, PositionColumn::Coordinates), QStringLiteral("abs"));
        QCOMPARE(bench.records.data.steps(Axis::X)[2].address, 0u);
        bench.click("1009");
        const PositionStep& step = bench.records.data.steps(Axis::X)[2];
        QCOMPARE(decodeSignMagnitude24(step.address), -250);
        // "inc", "en", "end" and "valid" set 0x20, 0x10, 0x40 and 0x80, which make 0xF0.
        QCOMPARE(step.flags, std::uint8_t{0xF0});
        QCOMPARE(step.mode, std::uint8_t{2});
        QCOMPARE(step.dwell, std::uint16_t{100});
    }

    void writeAndReadAreRefusedOffline() {
        Bench bench;
        bench.records.model.offlineSelected = true;
        bench.dialog->openForAxis(Axis::X);
        QVERIFY(bench.type(0, PositionColumn::Address, QStringLiteral("x")));  // not even validated
        bench.click("1001");
        bench.click("1002");
        // The bad address "x" brings no message of its own, because the offline state is checked
        // before the rows.
        QCOMPARE(bench.messages.texts(),
                 (Texts{"Not supported in Off-line state.", "Not supported in Off-line state."}));
        QCOMPARE(bench.ports.simulator().requestCount(), std::uint64_t{0});
        // O K works offline.
        QVERIFY(bench.type(0, PositionColumn::Address, QStringLiteral("8")));
        bench.messages.clear();
        bench.click("1009");
        QCOMPARE(bench.messages.texts(), Texts{"Position address setting is completed."});
        QCOMPARE(bench.records.data.steps(Axis::X)[0].address, 8u);
    }

    void writeSendsTheGridAndLeavesTheTable_data() {
        QTest::addColumn<int>("path");
        QTest::addColumn<int>("axis");
        QTest::newRow("via-CPU X") << static_cast<int>(AccessPath::ViaCpu) << 0;
        QTest::newRow("via-CPU Y") << static_cast<int>(AccessPath::ViaCpu) << 1;
        QTest::newRow("direct X") << static_cast<int>(AccessPath::Direct) << 0;
        QTest::newRow("direct Y") << static_cast<int>(AccessPath::Direct) << 1;
    }

    void writeSendsTheGridAndLeavesTheTable() {
        QFETCH(int, path);
        QFETCH(int, axis);
        Bench bench(static_cast<AccessPath>(path));
        const Axis a = static_cast<Axis>(axis);
        bench.records.data.steps(a)[0] = makeStep(0x80, 0, 11);
        // Copied before the window is used, so it can prove at the end that Write left the
        // document alone.
        const PositionTable before = bench.records.data.steps(a);
        bench.dialog->openForAxis(a);
        QVERIFY(bench.type(0, PositionColumn::Address, QStringLiteral("-100")));
        QVERIFY(bench.type(0, PositionColumn::Coordinates, QStringLiteral("inc")));
        QVERIFY(bench.type(0, PositionColumn::Mode, QStringLiteral("repeat")));
        QVERIFY(bench.type(0, PositionColumn::MCode, QStringLiteral("7")));
        QVERIFY(bench.type(0, PositionColumn::SpeedNumber, QStringLiteral("3")));
        QVERIFY(bench.type(0, PositionColumn::Dwell, QStringLiteral("250")));
        // An edit in the last step shows that the transfer reaches the end of the table and not
        // just its first blocks.
        QVERIFY(bench.type(299, PositionColumn::Address, QStringLiteral("16744447")));

        bool waitCursorDuringTransfer = false;
        // The simulator calls this while the transfer is running, the one time the wait cursor can
        // be seen, since it is gone once the click returns. Each call overwrites the flag, so it
        // tells the state at the last traced line.
        bench.ports.simulator().setTrace([&waitCursorDuringTransfer](std::string_view) {
            const QCursor* cursor = QApplication::overrideCursor();
            waitCursorDuringTransfer = cursor != nullptr && cursor->shape() == Qt::WaitCursor;
        });
        bench.click("1001");
        QVERIFY(waitCursorDuringTransfer);
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QCOMPARE(bench.messages.texts(), Texts{"Data write is completed"});
        const PositionTable sent = bench.moduleSteps(a);
        // Step 0 is the bytes A0 01 01 00 00 64 07 03 00 FA in the module.
        QCOMPARE(sent[0].flags, std::uint8_t{0xA0});
        QCOMPARE(sent[0].mode, std::uint8_t{1});
        QCOMPARE(sent[0].address, 0x01000064u);
        QCOMPARE(sent[0].mCode, std::uint8_t{7});
        QCOMPARE(sent[0].speedNumber, std::uint8_t{3});
        QCOMPARE(sent[0].dwell, std::uint16_t{250});
        QCOMPARE(sent[299].address, 0x00FF7FFFu);
        // The dialog's own copy of what it sent has to agree with the module over the whole table,
        // not just in the two steps checked by hand.
        QVERIFY(sameSteps(sent, bench.dialog->sendCopy()));
        // The document keeps its steps until O K or a Read.
        QVERIFY(sameSteps(bench.records.data.steps(a), before));
        // The other axis's table in the module is untouched.
        QCOMPARE(bench.moduleSteps(a == Axis::X ? Axis::Y : Axis::X)[299].address, 0u);
        // The transfer reset the bar and the status line at its end.
        QCOMPARE(bench.dialog->progressBar().value(), 0);
        QCOMPARE(bench.dialog->findChild<QLabel*>(QStringLiteral("1052"))->text(), QStringLiteral("      "));
    }

    // The completion text depends on the path and not on the thread. Both paths run once with the
    // transfer inside the click and once on the line's thread.
    void readBringsTheModuleTableIntoTheTableAndTheGrid_data() {
        QTest::addColumn<int>("path");
        QTest::addColumn<QString>("completion");
        QTest::addColumn<bool>("lineThread");
        QTest::newRow("via-CPU") << static_cast<int>(AccessPath::ViaCpu) << "Data receiving is completed"
                                 << false;
        QTest::newRow("direct") << static_cast<int>(AccessPath::Direct) << "Data reading is completed"
                                << false;
        QTest::newRow("via-CPU, on the line's thread")
            << static_cast<int>(AccessPath::ViaCpu) << "Data receiving is completed" << true;
        QTest::newRow("direct, on the line's thread")
            << static_cast<int>(AccessPath::Direct) << "Data reading is completed" << true;
    }

    void readBringsTheModuleTableIntoTheTableAndTheGrid() {
        QFETCH(int, path);
        QFETCH(QString, completion);
        QFETCH(bool, lineThread);
        Bench bench(static_cast<AccessPath>(path), lineThread);
        // The module holds a table written by an earlier Write.
        bench.dialog->openForAxis(Axis::Y);
        // Typing into every seventh step leaves untouched ones between them for comparison. The
        // addresses run from -150000 in step 0 to 144000 in step 294, so both signs make the round
        // trip.
        for (int s = 0; s < kStepCount; s += 7) {
            QVERIFY(bench.type(s, PositionColumn::Address, QString::number(s * 1000 - 150000)));
            QVERIFY(bench.type(s, PositionColumn::Override, QStringLiteral("en")));
            QVERIFY(bench.type(s, PositionColumn::Mode, QStringLiteral("const(pos)")));
        }
        bench.click("1001");
        // On the line's thread the click may return before the last block is written, and the
        // module would then be read too early.
        bench.waitForLine();
        const PositionTable inModule = bench.moduleSteps(Axis::Y);
        bench.messages.clear();

        // The grid shows something else, and the document something else again.
        bench.records.data.steps(Axis::Y)[0].reserved = {0x5A, 0xA5};
        // Step 0 now has three different addresses: -150000 in the module, 1 in the grid and 0 in
        // the document, which Write did not change. The checks after the Read can therefore tell
        // where a value came from.
        QVERIFY(bench.type(0, PositionColumn::Address, QStringLiteral("1")));
        bench.click("1002");
        bench.waitForLine();
        QCOMPARE(bench.messages.texts(), Texts{completion.toStdString()});
        const PositionTable& table = bench.records.data.steps(Axis::Y);
        QVERIFY(sameSteps(table, inModule));
        // The reserved bytes belong to the document, and a Read must not overwrite them. sameSteps
        // does not look at them, so they are checked here.
        QCOMPARE(table[0].reserved, (std::array<std::uint8_t, 2>{0x5A, 0xA5}));
        QCOMPARE(bench.cell(0, PositionColumn::Address), QStringLiteral("-150000"));
        QCOMPARE(bench.cell(7, PositionColumn::Override), QStringLiteral("en"));
        QCOMPARE(bench.cell(7, PositionColumn::Mode), QStringLiteral("const(pos)"));
        // Step 8 lies between the edited steps 7 and 14, so it shows the mode 0 it has in the
        // module.
        QCOMPARE(bench.cell(8, PositionColumn::Mode), QStringLiteral("single"));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void cancelDuringAWriteOrReadStopsItAfterTheBlockInFlight_data() {
        QTest::addColumn<int>("path");
        QTest::addColumn<bool>("write");
        QTest::addColumn<QString>("report");
        // A stopped write has already changed part of the module, and the report has to say so. A
        // stopped read has changed nothing, because the document takes the data when the read is
        // complete.
        const QString written = QStringLiteral(
            "X axis position data: %1 blocks written; the module holds a mix of "
            "old and new data");
        const QString read = QStringLiteral("X axis position data: %1 blocks read; nothing changed");
        QTest::newRow("via-CPU write")
            << static_cast<int>(AccessPath::ViaCpu) << true << written.arg("7 of 94");
        QTest::newRow("via-CPU read") << static_cast<int>(AccessPath::ViaCpu) << false << read.arg("7 of 94");
        QTest::newRow("direct write")
            << static_cast<int>(AccessPath::Direct) << true << written.arg("4 of 47");
        QTest::newRow("direct read") << static_cast<int>(AccessPath::Direct) << false << read.arg("4 of 47");
    }

    void cancelDuringAWriteOrReadStopsItAfterTheBlockInFlight() {
        QFETCH(int, path);
        QFETCH(bool, write);
        QFETCH(QString, report);
        Bench bench(static_cast<AccessPath>(path));
        bench.records.data.steps(Axis::X)[4] = makeStep(0x80, 3, 44);
        const PositionTable before = bench.records.data.steps(Axis::X);
        bench.dialog->openForAxis(Axis::X);
        // Once the bar stands at 6 (after block 7 via the CPU, block 4 direct), Cancel is clicked;
        // the other buttons and the close box take nothing meanwhile.
        auto* bar = bench.dialog->findChild<QProgressBar*>(QStringLiteral("1007"));
        bool clicked = false;
        // The slot runs in the middle of the transfer, while the click on Write or Read further
        // down has not yet returned. This is how the test can press Cancel at a known block.
        QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
            if (clicked || value < 6) {
                return;
            }
            // Set before Cancel is pressed, so later changes of the bar, its reset included, do
            // not press it a second time.
            clicked = true;
            // In a lambda a failing QVERIFY returns from the lambda alone. The failure is still
            // recorded, but Cancel is then not clicked and the transfer runs on.
            QVERIFY(!bench.button("1009")->isEnabled());
            QVERIFY(!bench.button(write ? "1002" : "1001")->isEnabled());
            bench.dialog->close();
            bench.click("2");
        });
        bench.click(write ? "1001" : "1002");

        QVERIFY(clicked);
        QCOMPARE(bench.messages.texts(), Texts{report.toStdString()});
        // During a transfer both close() and Cancel leave the window open; Cancel just ends the
        // transfer.
        QVERIFY(bench.dialog->isVisible());
        QVERIFY(bench.button("1001")->isEnabled());
        // Holds for the read as well: the blocks that had arrived before the stop were not put
        // into the document.
        QVERIFY(sameSteps(bench.records.data.steps(Axis::X), before));
        QCOMPARE(bench.cell(4, PositionColumn::Address), QStringLiteral("44"));
        // The port was given back: the next Write goes through.
        bench.messages.clear();
        bench.click("1001");
        QCOMPARE(bench.messages.texts(), Texts{"Data write is completed"});
    }

    void aRefusedReadLeavesTheTableAndTheGrid() {
        Bench bench(AccessPath::ViaCpu);
        bench.records.data.steps(Axis::X)[4] = makeStep(0x80, 3, 44);
        const PositionTable before = bench.records.data.steps(Axis::X);
        bench.dialog->openForAxis(Axis::X);
        // The grid shows 45 while the document holds 44, so a refill after the failed Read would
        // be noticed as a lost edit.
        QVERIFY(bench.type(4, PositionColumn::Address, QStringLiteral("45")));
        // In this mode the simulated PLC refuses the transfer, so the Read fails on the line and
        // not by a check in the dialog.
        bench.ports.simulator().plc().setMode(sim::PlcMode::Run);
        bench.click("1002");
        QCOMPARE(bench.messages.texts().size(), std::size_t{1});  // the transfer's own message
        QVERIFY(sameSteps(bench.records.data.steps(Axis::X), before));
        QCOMPARE(bench.cell(4, PositionColumn::Address), QStringLiteral("45"));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void aBadRowStopsWriteBeforeAnythingIsSent() {
        Bench bench(AccessPath::Direct);
        bench.dialog->openForAxis(Axis::X);
        // The 150 rows before this one are valid. Unlike O K, which stores the rows before a
        // fault, Write checks the whole grid first and sends nothing if a row fails.
        QVERIFY(bench.type(150, PositionColumn::SpeedNumber, QStringLiteral("128")));
        bench.click("1001");
        QCOMPARE(bench.messages.texts(),
                 Texts{"Speed No. out of range. (range:0 ~ 127) Wrong set step number is 150."});
        QCOMPARE(bench.ports.simulator().requestCount(), std::uint64_t{0});
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void aModeWithoutANameIsSentAfterItsMessage() {
        Bench bench(AccessPath::ViaCpu);
        bench.records.data.steps(Axis::X)[3] = makeStep(0x80, 12, 33);
        bench.dialog->openForAxis(Axis::X);  // the mode cell of step 3 was never set
        QCOMPARE(bench.cell(3, PositionColumn::Mode), QString());
        // Opening the window already brought the message about the mode without a name. It is
        // cleared so that the next check sees just what Write says.
        bench.messages.clear();
        bench.click("1001");
        // A mode cell without a usable name brings a message but does not stop the Write, unlike a
        // number out of range.
        QCOMPARE(bench.messages.texts(),
                 (Texts{"exception error in position send", "Data write is completed"}));
        const PositionTable sent = bench.moduleSteps(Axis::X);
        // The empty mode cell goes out as 5, not as the 12 in the document. The document keeps its
        // 12, since Write stores nothing there.
        QCOMPARE(sent[3].mode, std::uint8_t{5});
        QCOMPARE(sent[3].address, 33u);
        QCOMPARE(bench.records.data.steps(Axis::X)[3].mode, std::uint8_t{12});
    }
};

}  // namespace axiora

// Makes a main function that creates the QApplication the widgets need and runs the slots. The
// class is declared in a .cpp file, so the moc output has to be included below it.
QTEST_MAIN(axiora::PosDataDialogTest)
#include "pos_data_dialog_qtest.moc"
