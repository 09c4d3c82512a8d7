// The grid window both data editors use: the grid operations (counts without headers, sizes in
// pixels, headers on several lines, drop-down list cells held to their choice lists, text cells
// held to their length, fonts and interiors, styles applied in override mode, value texts), and
// what users of grids expect: keyboard editing, copy of a range, paste from a spreadsheet.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "editors/qt/grid_control.h"

namespace axiora {

namespace {

// Both lists end with a line break, which must not produce an empty third choice. The second uses
// CRLF so that a carriage return left on a choice would be noticed.
constexpr const char* kChoicesLf = "abs\ninc\n";
constexpr const char* kChoicesCrLf = "dis\r\nen\r\n";

// A small grid in the editors' manner: drop-down columns 1 and 2, text columns 3 (3 characters)
// and 4 (no limit).
std::unique_ptr<GridControl> makeGrid(int rows = 5) {
    // Row 0 and column 0 are the headers, so cells with data start at (1, 1). The drop-down cells
    // get a list but no value, and column 4 gets no style at all.
    auto grid = std::make_unique<GridControl>();
    grid->setRowCount(rows);
    grid->setColCount(4);
    // The line break at the end is deliberate: the header test checks that it is hidden on the
    // screen yet kept in the value.
    grid->applyStyle(0, 2, GridStyle().setValue(QStringLiteral("Over\r\nride\r\n")));
    for (int r = 1; r <= rows; ++r) {
        grid->applyStyle(
            r, 1,
            GridStyle().setControl(GridControlKind::DropDownList).setChoiceList(QLatin1String(kChoicesLf)));
        grid->applyStyle(
            r, 2,
            GridStyle().setControl(GridControlKind::DropDownList).setChoiceList(QLatin1String(kChoicesCrLf)));
        grid->applyStyle(r, 3, GridStyle().setMaxLength(3));
    }
    grid->setStandardFontSize(10);
    grid->resize(400, 300);
    return grid;
}

// Finds the open text editor by its object name and gives null when there is none. Ask again after
// each edit, because an editor that was closed must not be used further.
QLineEdit* openLineEdit(GridControl& grid) {
    return grid.findChild<QLineEdit*>(QStringLiteral("gridLineEdit"));
}

}  // namespace

// Each slot is a test with a grid of its own. Grid calls count from 1 with the headers at 0, while
// the Qt model counts data cells from 0, so cell (2, 3) is model index (1, 2).
class GridControlTest : public QObject {
    Q_OBJECT

  private slots:
    void countsExcludeTheHeaders() {
        GridControl grid;
        grid.setRowCount(300);
        grid.setColCount(9);
        QCOMPARE(grid.rowCount(), 300);
        QCOMPARE(grid.colCount(), 9);
        QCOMPARE(grid.model()->rowCount(), 300);
        QCOMPARE(grid.model()->columnCount(), 9);
        // Every cell, the headers' too, is addressable; outside the grid nothing is.
        grid.applyStyle(300, 9, GridStyle().setValue(QStringLiteral("last")));
        grid.applyStyle(0, 0, GridStyle().setValue(QStringLiteral("Step No.")));
        // Row 301 lies one past the last row: the style is dropped without an error, and reading
        // the cell gives an empty text.
        grid.applyStyle(301, 1, GridStyle().setValue(QStringLiteral("beyond")));
        QCOMPARE(grid.valueText(300, 9), QStringLiteral("last"));
        QCOMPARE(grid.valueText(0, 0), QStringLiteral("Step No."));
        QCOMPARE(grid.valueText(301, 1), QString());
        // Growing keeps what the cells held.
        grid.setRowCount(310);
        QCOMPARE(grid.valueText(300, 9), QStringLiteral("last"));
    }

    void aCellNeverSetHasAnEmptyValue() {
        auto grid = makeGrid();
        // This cell has a choice list but no value, and must not fall back to the first choice
        // "abs". The next one was given no style whatever.
        QCOMPARE(grid->valueText(3, 1), QString());
        QCOMPARE(grid->valueText(3, 4), QString());
        QVERIFY(grid->valueText(3, 1).isEmpty());
    }

    void rowHeightsAndColumnWidthsAreInPixelsHeadersIncluded() {
        auto grid = makeGrid();
        grid->setRowHeights(0, 0, 40);
        // The first two arguments are the first and last row, both included, so row 5 is 18 pixels
        // high as well. Column widths work the same way.
        grid->setRowHeights(1, 5, 18);
        grid->setColWidths(0, 0, 35);
        grid->setColWidths(1, 1, 45);
        grid->setColWidths(2, 4, 60);
        QCOMPARE(grid->rowHeightOf(0), 40);
        QCOMPARE(grid->rowHeightOf(5), 18);
        QCOMPARE(grid->colWidthOf(0), 35);
        QCOMPARE(grid->colWidthOf(1), 45);
        QCOMPARE(grid->colWidthOf(4), 60);
        grid->show();
        // The header sizes on the screen are settled by the layout, so the window has to be shown
        // before they are measured.
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
        // On the screen: the header row and header column take exactly their sizes.
        QCOMPARE(grid->horizontalHeader()->height(), 40);
        QCOMPARE(grid->verticalHeader()->width(), 35);
        // These are Qt's own calls and count from 0, so row 0 here is grid row 1, with 18 pixels
        // and not the header's 40.
        QCOMPARE(grid->rowHeight(0), 18);
        QCOMPARE(grid->columnWidth(0), 45);
        // Measured within the viewport, which begins below the header row: the first data row must
        // start right at its top edge.
        QCOMPARE(grid->visualRect(grid->model()->index(0, 0)).top(), 0);
    }

    void headersShowTheirLineBreaksButKeepTheirValue() {
        auto grid = makeGrid();
        // Section 1 is grid column 2. For display the carriage returns and the final line break
        // go, turning "Over\r\nride\r\n" into two lines with no blank third one.
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Over\nride"));
        QCOMPARE(grid->valueText(0, 2), QStringLiteral("Over\r\nride\r\n"));
    }

    void dropDownCellsTakeOnlyTheirChoicesWithOrWithoutCarriageReturns() {
        auto grid = makeGrid();
        GridModel& model = grid->gridModel();
        // Two choices from each list, whichever line ending it uses, and no empty one from the
        // break at the end.
        QCOMPARE(model.cell(1, 1).choices, (QStringList{"abs", "inc"}));
        QCOMPARE(model.cell(1, 2).choices, (QStringList{"dis", "en"}));
        QVERIFY(model.cell(1, 1).control == GridControlKind::DropDownList);
        QVERIFY(model.cell(1, 3).control == GridControlKind::Text);

        // A valid choice goes in first, so that the refusals below have a value to leave in place.
        QVERIFY(model.setCellText(1, 2, QStringLiteral("en")));
        QCOMPARE(grid->valueText(1, 2), QStringLiteral("en"));
        // The match is exact: case counts, a stray carriage return is not trimmed, the empty text
        // is no choice, and "inc" belongs to the list of column 1, not this one.
        for (const QString& refused : {QStringLiteral("EN"), QStringLiteral("en\r"), QStringLiteral(""),
                                       QStringLiteral("inc"), QStringLiteral("x")}) {
            QVERIFY2(!model.setCellText(1, 2, refused), qPrintable(refused));
            QCOMPARE(grid->valueText(1, 2), QStringLiteral("en"));
        }
        // The program's own values are taken as they are (a fill may show what no list holds).
        grid->applyStyle(1, 2, GridStyle().setValue(QStringLiteral("odd")));
        QCOMPARE(grid->valueText(1, 2), QStringLiteral("odd"));
    }

    void theDropDownEditorOffersTheChoicesOnly() {
        auto grid = makeGrid();
        grid->show();
        grid->setCurrentCell(2, 2);
        QTest::keyClick(grid.get(), Qt::Key_F2);
        auto* list = grid->findChild<QComboBox*>(QStringLiteral("gridDropDown"));
        QVERIFY(list != nullptr);
        // An editable combo box would accept free text and so get round the choice list.
        QVERIFY(!list->isEditable());
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->itemText(0), QStringLiteral("dis"));
        QCOMPARE(list->itemText(1), QStringLiteral("en"));
        list->hidePopup();
        // Setting the index from code does not make QComboBox emit activated, which it keeps for
        // the user's own choice. The test emits it by hand, and that is what commits "en" to the
        // cell.
        list->setCurrentIndex(1);
        emit list->activated(1);
        QCOMPARE(grid->valueText(2, 2), QStringLiteral("en"));
    }

    void textCellsTakeAtMostTheirLength() {
        auto grid = makeGrid();
        GridModel& model = grid->gridModel();
        QVERIFY(model.setCellText(2, 3, QStringLiteral("123")));
        // A text that is too long is refused whole, not cut to "123"; the value stays as it was.
        QVERIFY(!model.setCellText(2, 3, QStringLiteral("1234")));
        QCOMPARE(grid->valueText(2, 3), QStringLiteral("123"));
        QVERIFY(model.setCellText(2, 4, QString(50, QLatin1Char('9'))));  // no limit
        // Typing stops at the limit.
        grid->show();
        grid->setCurrentCell(3, 3);
        // The key both opens the editor and becomes its first character. Of the "2345" that
        // follows, just "23" fits within the limit of 3, so the cell ends as "123".
        QTest::keyClicks(grid.get(), QStringLiteral("1"));
        QLineEdit* editor = openLineEdit(*grid);
        QVERIFY(editor != nullptr);
        QCOMPARE(editor->maxLength(), 3);
        QTest::keyClicks(editor, QStringLiteral("2345"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(grid->valueText(3, 3), QStringLiteral("123"));
    }

    void aStyleChangesOnlyTheAttributesItCarries() {
        auto grid = makeGrid();
        // The style carries a value and nothing else, so the drop-down kind and the choices set by
        // makeGrid must survive it.
        grid->applyStyle(2, 1, GridStyle().setValue(QStringLiteral("inc")));
        const GridCell& cell = grid->gridModel().cell(2, 1);
        QVERIFY(cell.control == GridControlKind::DropDownList);
        QCOMPARE(cell.choices, (QStringList{"abs", "inc"}));
        QCOMPARE(cell.value, QStringLiteral("inc"));
        grid->applyStyle(2, 3, GridStyle().setValue(QStringLiteral("7")));
        // The other way round: a style with a font alone must keep the value "7" and the length
        // limit of 3.
        grid->applyStyle(2, 3, GridStyle().setFont(10, 700));
        QCOMPARE(grid->valueText(2, 3), QStringLiteral("7"));
        QCOMPARE(grid->gridModel().cell(2, 3).maxLength, 3);
    }

    void fontsComeFromTheStandardStyleUnlessACellSetsItsOwn() {
        auto grid = makeGrid();
        // Row header 2 gets a font and an interior of its own; it is read back below as section 1
        // of the vertical header.
        grid->applyStyle(
            2, 0,
            GridStyle().setValue(QStringLiteral("10")).setFont(10, 700).setInterior(QColor(192, 192, 192)));
        // Cell (1, 1) sets no font, so its size of 10 comes from the standard size given in
        // makeGrid, in normal weight.
        const QFont data = grid->model()->index(0, 0).data(Qt::FontRole).value<QFont>();
        QCOMPARE(data.pointSize(), 10);
        QCOMPARE(data.weight(), QFont::Normal);
        const QFont header = grid->model()->headerData(1, Qt::Vertical, Qt::FontRole).value<QFont>();
        QCOMPARE(header.pointSize(), 10);
        QCOMPARE(header.weight(), QFont::Bold);
        QCOMPARE(grid->model()->headerData(1, Qt::Vertical, Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(192, 192, 192));
        // A header without an interior must return no brush at all, so that the view paints its
        // usual background.
        QVERIFY(!grid->model()->headerData(0, Qt::Vertical, Qt::BackgroundRole).isValid());
        // A new standard size reaches every cell that sets none of its own.
        grid->setStandardFontSize(12);
        // Cell (5, 4) follows the standard size to 12, while the header below keeps the 10 it set
        // for itself.
        QCOMPARE(grid->model()->index(4, 3).data(Qt::FontRole).value<QFont>().pointSize(), 12);
        QCOMPARE(grid->model()->headerData(1, Qt::Vertical, Qt::FontRole).value<QFont>().pointSize(), 10);
    }

    void typingReplacesAndEnterAndTabMove() {
        auto grid = makeGrid();
        grid->show();
        grid->applyStyle(2, 3, GridStyle().setValue(QStringLiteral("999")));
        grid->setCurrentCell(2, 3);
        // Typing on a cell that is not being edited starts from an empty editor, so "999" gives
        // way to "5" instead of becoming "9995".
        QTest::keyClick(grid.get(), '5');
        QLineEdit* editor = openLineEdit(*grid);
        QVERIFY(editor != nullptr);
        QCOMPARE(editor->text(), QStringLiteral("5"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(grid->valueText(2, 3), QStringLiteral("5"));
        // Return commits the edit and moves down one row in the same column, from (2, 3) to (3,
        // 3).
        QCOMPARE(grid->currentRow(), 3);
        QCOMPARE(grid->currentColumn(), 3);

        // Tab commits and goes right; Shift+Tab goes left; Enter without an edit goes down.
        QTest::keyClick(grid.get(), '8');
        QTest::keyClick(openLineEdit(*grid), Qt::Key_Tab);
        QCOMPARE(grid->valueText(3, 3), QStringLiteral("8"));
        QCOMPARE(grid->currentColumn(), 4);
        // Tab moves the current cell on but does not open an editor there, so the next Return is a
        // plain move from row 3 to row 4.
        QVERIFY(!grid->isEditing());
        QTest::keyClick(grid.get(), Qt::Key_Return);
        QCOMPARE(grid->currentRow(), 4);
        QTest::keyClick(grid.get(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(grid->currentColumn(), 3);
    }

    void f2EditsTheTextAsItIsAndEscapeDropsTheEdit() {
        auto grid = makeGrid();
        grid->show();
        grid->applyStyle(1, 3, GridStyle().setValue(QStringLiteral("12")));
        grid->setCurrentCell(1, 3);
        // Unlike typing, F2 opens the editor with the cell's text. The 7 is added at the end,
        // giving "127", which just fits the limit of 3.
        QTest::keyClick(grid.get(), Qt::Key_F2);
        QLineEdit* editor = openLineEdit(*grid);
        QVERIFY(editor != nullptr);
        QCOMPARE(editor->text(), QStringLiteral("12"));
        QTest::keyClick(editor, '7');
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(grid->valueText(1, 3), QStringLiteral("127"));

        // Return moved the current cell down to row 2, so it has to be set back before the next
        // edit.
        grid->setCurrentCell(1, 3);
        QTest::keyClick(grid.get(), '4');
        // The editor holds "4" at this point; Escape drops it, and the cell keeps "127".
        QTest::keyClick(openLineEdit(*grid), Qt::Key_Escape);
        QCOMPARE(grid->valueText(1, 3), QStringLiteral("127"));
    }

    void typingOnADropDownCellPicksTheNextMatchingChoice() {
        auto grid = makeGrid();
        grid->show();
        grid->applyStyle(1, 1, GridStyle().setValue(QStringLiteral("abs")));
        grid->setCurrentCell(1, 1);
        // The key picks the choice at once, without an editor to commit.
        QTest::keyClick(grid.get(), 'i');
        QCOMPARE(grid->valueText(1, 1), QStringLiteral("inc"));
        QTest::keyClick(grid.get(), 'x');  // no choice starts with it
        QCOMPARE(grid->valueText(1, 1), QStringLiteral("inc"));
        // Here case does not count, unlike the exact match for whole texts. The search also goes
        // past the end of the list, from "inc" back round to "abs".
        QTest::keyClick(grid.get(), 'A');
        QCOMPARE(grid->valueText(1, 1), QStringLiteral("abs"));
        QVERIFY(grid->findChild<QLineEdit*>(QStringLiteral("gridLineEdit")) == nullptr);
    }

    void deleteClearsTheSelectedTextCellsOnly() {
        auto grid = makeGrid();
        grid->show();
        for (int r = 1; r <= 2; ++r) {
            grid->applyStyle(r, 1, GridStyle().setValue(QStringLiteral("inc")));
            grid->applyStyle(r, 3, GridStyle().setValue(QStringLiteral("1")));
            grid->applyStyle(r, 4, GridStyle().setValue(QStringLiteral("2")));
        }
        grid->applyStyle(3, 4, GridStyle().setValue(QStringLiteral("kept")));
        // The arguments are top, left, bottom and right, both ends included. The selection spans
        // drop-down and text columns, and stops above the "kept" cell in row 3.
        grid->selectRange(1, 1, 2, 4);
        QTest::keyClick(grid.get(), Qt::Key_Delete);
        for (int r = 1; r <= 2; ++r) {
            // Drop-down cells keep their value because an empty text is not one of their choices.
            QCOMPARE(grid->valueText(r, 1), QStringLiteral("inc"));
            QCOMPARE(grid->valueText(r, 3), QString());
            QCOMPARE(grid->valueText(r, 4), QString());
        }
        QCOMPARE(grid->valueText(3, 4), QStringLiteral("kept"));
    }

    void enterInTheGridNeverPressesAButtonOfItsWindow() {
        QDialog dialog;
        // The dialog is the parent of both the grid and the button and deletes them, so the test
        // does not.
        auto* grid = new GridControl(&dialog);
        grid->setRowCount(3);
        grid->setColCount(2);
        // In a QDialog, push buttons can act as the default button: an Enter key that the grid
        // passed on would reach the dialog and click this one.
        auto* button = new QPushButton(QStringLiteral("Write"), &dialog);
        button->move(0, 200);
        QSignalSpy clicked(button, &QPushButton::clicked);
        dialog.show();
        grid->setCurrentCell(1, 1);
        // Without an edit, Return moves from row 1 to row 2, which is why the 3 typed next lands
        // in cell (2, 1).
        QTest::keyClick(grid, Qt::Key_Return);
        QTest::keyClick(grid, '3');
        // Key_Enter is the key on the number pad, a different code from Key_Return, so both are
        // tried.
        QTest::keyClick(openLineEdit(*grid), Qt::Key_Enter);
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(grid->valueText(2, 1), QStringLiteral("3"));
    }

    void aRangeIsCopiedAsTabSeparatedText() {
        auto grid = makeGrid();
        // The last cell is empty on purpose: its row must still end in a tab, "22\t", so that a
        // paste finds the same number of columns.
        const char* values[2][4] = {{"abs", "en", "1", "a"}, {"inc", "dis", "22", ""}};
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 4; ++c) {
                grid->applyStyle(r + 2, c + 1, GridStyle().setValue(QLatin1String(values[r][c])));
            }
        }
        grid->selectRange(2, 1, 3, 4);
        QCOMPARE(grid->selectedRangeText(), QStringLiteral("abs\ten\t1\ta\ninc\tdis\t22\t\n"));
        grid->show();
        QTest::keyClick(grid.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("abs\ten\t1\ta\ninc\tdis\t22\t\n"));
        // Nothing selected: the current cell alone.
        grid->selectionModel()->clearSelection();
        // Setting the current cell may select it, so the selection is cleared once more. Clearing
        // leaves the current cell in place, and that cell is what gets copied.
        grid->setCurrentCell(3, 3);
        grid->selectionModel()->clearSelection();
        QCOMPARE(grid->selectedRangeText(), QStringLiteral("22\n"));
    }

    void pasteFillsFromTheCurrentCellAndHoldsEachCellToItsRules() {
        auto grid = makeGrid();
        // The values "abs" and "old" sit where the paste will be refused, to show that a refused
        // cell keeps its text rather than being cleared.
        grid->applyStyle(3, 1, GridStyle().setValue(QStringLiteral("abs")));
        grid->applyStyle(3, 3, GridStyle().setValue(QStringLiteral("old")));
        grid->setCurrentCell(2, 1);
        // From a spreadsheet: CRLF rows, a non-choice in a drop-down, a text too long, a column
        // beyond the grid.
        const GridControl::PasteOutcome outcome = grid->pasteText(
            QStringLiteral("inc\ten\t12\tx\tbeyond\r\nINC\tdis\t1234\ty\r\n\t\t\t\r\na\tb\tc\td\r\n"));
        QCOMPARE(grid->valueText(2, 1), QStringLiteral("inc"));
        QCOMPARE(grid->valueText(2, 2), QStringLiteral("en"));
        QCOMPARE(grid->valueText(2, 3), QStringLiteral("12"));
        QCOMPARE(grid->valueText(2, 4), QStringLiteral("x"));
        QCOMPARE(grid->valueText(3, 1), QStringLiteral("abs"));  // "INC" is not a choice
        QCOMPARE(grid->valueText(3, 2), QStringLiteral("dis"));
        QCOMPARE(grid->valueText(3, 3), QStringLiteral("old"));  // "1234" is too long
        QCOMPARE(grid->valueText(3, 4), QStringLiteral("y"));
        QCOMPARE(grid->valueText(4, 3), QString());  // empty texts clear text cells
        QCOMPARE(outcome.outside, 4);                // the fifth column of rows 2 to 5
        // Refused: INC, 1234, the two empty drop-down texts of row 4, a and b in row 5.
        QCOMPARE(outcome.refused, 6);
        // The block counts as 4 rows by 5 columns, the width of its longest row, so short rows
        // count as if filled up: 20 cells, less 6 refused and 4 outside, leaves 10 taken. The CRLF
        // at the end does not add a row.
        QCOMPARE(outcome.taken, 20 - 6 - 4);
        // The pasted range is selected.
        QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 4 * 4);

        // Through the clipboard and the keyboard.
        QGuiApplication::clipboard()->setText(QStringLiteral("7\t8\n"));
        grid->show();
        // Two cells to the right from column 3 end exactly at the grid's last column, in its last
        // row, so both texts fit.
        grid->setCurrentCell(5, 3);
        QTest::keyClick(grid.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(grid->valueText(5, 3), QStringLiteral("7"));
        QCOMPARE(grid->valueText(5, 4), QStringLiteral("8"));
    }

    void aCopiedRangePastesBackElsewhereUnchanged() {
        auto grid = makeGrid(6);
        // Both drop-downs in each source row are given a value, since pasting an empty text into
        // one would be refused. The text cells left unset are copied as empty and accepted.
        grid->applyStyle(1, 1, GridStyle().setValue(QStringLiteral("inc")));
        grid->applyStyle(1, 2, GridStyle().setValue(QStringLiteral("en")));
        grid->applyStyle(1, 3, GridStyle().setValue(QStringLiteral("-5")));
        grid->applyStyle(2, 1, GridStyle().setValue(QStringLiteral("abs")));
        grid->applyStyle(2, 2, GridStyle().setValue(QStringLiteral("dis")));
        grid->selectRange(1, 1, 2, 4);
        const QString copied = grid->selectedRangeText();
        grid->setCurrentCell(4, 1);
        const GridControl::PasteOutcome outcome = grid->pasteText(copied);
        // Whatever a grid copies must pass its own paste rules when it goes back into the same
        // columns.
        QCOMPARE(outcome.refused, 0);
        for (int r = 1; r <= 2; ++r) {
            for (int c = 1; c <= 4; ++c) {
                // The paste started at row 4, so source rows 1 and 2 land in rows 4 and 5, three
                // further down.
                QCOMPARE(grid->valueText(r + 3, c), grid->valueText(r, c));
            }
        }
    }
};

}  // namespace axiora

// The grid tests need a full QApplication for widgets, keys and the clipboard, and this macro
// creates it before running the slots.
QTEST_MAIN(axiora::GridControlTest)
#include "grid_control_qtest.moc"
