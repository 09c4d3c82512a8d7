// The grid window both data editors use: a table of text and drop-down list cells under a header row
// and beside a header column, driven through the grid operations below (the same the editors would
// ask of any grid kit), plus what users of grids expect: ranges copied as tab-separated text, such
// text pasted from a spreadsheet, and editing from the keyboard.
//
// Grid coordinates: row 0 is the header row and column 0 the header column; counts exclude them.
//
//   GridControl grid(dialog);
//   grid.setRowCount(300);
//   grid.setColCount(9);
//   grid.setRowHeights(0, 0, 40);
//   grid.setColWidths(1, 1, 45);
//   grid.applyStyle(0, 1, GridStyle().setValue("Coordinates"));
//   grid.applyStyle(5, 1, GridStyle().setControl(GridControlKind::DropDownList).setChoiceList("abs\ninc\n"));
//   grid.setStandardFontSize(10);
//   grid.valueText(5, 1);  // "" until set
//
// Keyboard: typing over a text cell replaces its text (at most its number of characters); typing
// over a drop-down cell picks the next choice that starts with the typed letter; F2 or a double
// click edits the cell as it is (a drop-down cell opens its list); Enter goes down, Tab and
// Shift+Tab go right and left, committing an edit on the way; Escape drops an edit; Delete clears
// the selected text cells; Ctrl+C copies the selected range, Ctrl+V pastes from the current cell.
// A paste or a typed value changes only the grid; each is one edit that undo() takes back (the
// window that holds the grid gives it its keys).
#pragma once

#include <QTableView>

#include "editors/qt/grid_model.h"

namespace axiora {

class GridDelegate;
class GridHeaderView;

class GridControl : public QTableView {
    Q_OBJECT

  public:
    explicit GridControl(QWidget* parent = nullptr);
    ~GridControl() override;

    // ---- Grid operations --------------------------------------------------------------------
    void setRowCount(int rows);
    void setColCount(int columns);
    int rowCount() const { return model_->gridRowCount(); }
    int colCount() const { return model_->gridColCount(); }

    // Heights of rows first..last and widths of columns first..last, in pixels; row 0 is the header
    // row, column 0 the header column.
    void setRowHeights(int first, int last, int pixels);
    void setColWidths(int first, int last, int pixels);
    int rowHeightOf(int row) const;
    int colWidthOf(int column) const;

    // Widens the columns and heightens the rows, never the other way, until every cell shows its text
    // whole in its font: the header captions line by line, the texts the cells hold now, and for
    // each column c the texts `widest[c]` besides (the longest a cell of it can be given), with room
    // for a drop-down list's arrow. Set the texts, the styles and the font first.
    void fitToTexts(const QList<QStringList>& widest);
    // A number as wide as it can be in any font: `sample` with each digit replaced by 0, then by 1
    // ... then by 9.
    static QStringList digitVariants(const QString& sample);

    // Applies a style to one cell in override mode: only the attributes it carries change.
    void applyStyle(int row, int column, const GridStyle& style);
    // The standard style's font size, for every cell that sets no font of its own.
    void setStandardFontSize(int points);
    // The cell's current text; empty for a cell never set.
    QString valueText(int row, int column) const { return model_->valueText(row, column); }

    GridModel& gridModel() { return *model_; }
    const GridModel& gridModel() const { return *model_; }

    // ---- Selection, clipboard, keyboard -----------------------------------------------------
    // The current cell, a data cell (row and column from 1), or (0, 0) when there is none.
    void setCurrentCell(int row, int column);
    int currentRow() const;
    int currentColumn() const;
    // Selects the data cells of the rectangle and makes its first corner current.
    void selectRange(int firstRow, int firstColumn, int lastRow, int lastColumn);

    // The selected range (its bounding rectangle; cells inside it that are not selected give
    // empty texts) as tab-separated text; the current cell alone when nothing is selected.
    QString selectedRangeText() const;
    void copySelection() const;

    struct PasteOutcome {
        int taken = 0;  // cells that took their text
        int refused =
            0;  // drop-down cells given a text that is not a choice, text cells given too long a text
        int outside = 0;  // texts that fell beyond the last row or column
    };
    // Pastes tab-separated text with its first cell at the current cell; each cell takes its text
    // by the rules of typing (setCellText). The pasted range becomes the selection; a refused cell
    // keeps its text and the paste sounds the bell.
    PasteOutcome pasteText(const QString& text);
    PasteOutcome pasteFromClipboard();
    // Whether a cell's editor is open.
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }
    // Puts what an open editor holds into its cell (by the rules of typing) and closes it, so that
    // a button that reads the grid reads what the user sees.
    void commitPendingEdit();
    // Closes an open editor and drops what it holds (the grid is about to be filled anew).
    void cancelPendingEdit();
    // Clears the selected text cells (one edit); drop-down cells keep their choice.
    void clearSelectedTextCells();
    // Undoes the user's last edit or makes the last one undone again (a value still in a cell's
    // editor is put into its cell first, as an edit of its own), and selects the cells it changed.
    // False when there was nothing to undo or redo.
    bool undo();
    bool redo();

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // Opens a text cell's editor with the cursor after its text (the view would select it all).
    bool edit(const QModelIndex& index, QAbstractItemView::EditTrigger trigger, QEvent* event) override;

  private:
    void typeOver(const QString& typed);
    bool showEdited(const std::optional<GridEdit>& edit);
    void moveCurrentTo(const QModelIndex& index);
    void paintCorner(QWidget* corner);

    GridModel* model_ = nullptr;
    GridDelegate* delegate_ = nullptr;
    GridHeaderView* headerRow_ = nullptr;     // grid row 0
    GridHeaderView* headerColumn_ = nullptr;  // grid column 0
    QWidget* corner_ = nullptr;               // grid cell (0, 0)
};

}  // namespace axiora
