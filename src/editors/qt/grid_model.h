// The cells of a grid: every cell of the data area and of the two headers (row 0, column 0) with the
// attributes a style has given it (value text, control kind, choice list, most characters, font,
// interior), and the standard style that supplies the font of every cell that sets none.
//
// Grid coordinates count the headers: row 0 is the header row, column 0 the header column, and the
// row and column counts exclude them. As a Qt model the grid shows only its data cells: model index
// (r, c) is grid cell (r + 1, c + 1); the header row and column are the model's header data.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "editors/grid_edit_history.h"

namespace axiora {

enum class GridControlKind { Text, DropDownList };

// A style: the attributes it carries. Applied to a cell it changes those and leaves the others as
// they were set before.
struct GridStyle {
    std::optional<QString> value;
    std::optional<GridControlKind> control;
    std::optional<QString> choiceList;  // items separated by "\n" or "\r\n"
    std::optional<int> maxLength;       // most characters typed; 0 for no limit
    std::optional<int> fontSize;        // points
    std::optional<int> fontWeight;      // 400 normal, 700 bold
    std::optional<QColor> interior;

    GridStyle& setValue(const QString& text) {
        value = text;
        return *this;
    }
    GridStyle& setControl(GridControlKind kind) {
        control = kind;
        return *this;
    }
    GridStyle& setChoiceList(const QString& list) {
        choiceList = list;
        return *this;
    }
    GridStyle& setMaxLength(int characters) {
        maxLength = characters;
        return *this;
    }
    GridStyle& setFont(int points, std::optional<int> weight = std::nullopt) {
        fontSize = points;
        fontWeight = weight;
        return *this;
    }
    GridStyle& setInterior(const QColor& colour) {
        interior = colour;
        return *this;
    }
};

// A cell's attributes as styles have set them. A cell never styled is an empty text cell.
struct GridCell {
    QString value;
    GridControlKind control = GridControlKind::Text;
    QString choiceList;
    QStringList choices;  // the items of the choice list
    int maxLength = 0;
    std::optional<int> fontSize;
    std::optional<int> fontWeight;
    std::optional<QColor> interior;
};

class GridModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit GridModel(QObject* parent = nullptr);

    // ---- The grid operations, in grid coordinates ------------------------------------------
    // Counts without the headers. Cells that stay inside keep their attributes.
    void setRowCount(int rows);
    void setColCount(int columns);
    int gridRowCount() const { return rows_; }
    int gridColCount() const { return columns_; }

    // Applies the attributes the style carries to one cell (override mode). Nothing happens
    // outside the grid. The program's own values are taken as they are: only what the user types
    // or pastes is held to the choice list and the length (setCellText).
    void applyStyle(int row, int column, const GridStyle& style);

    // The standard style's font size: every cell that sets no size of its own uses it.
    void setStandardFontSize(int points);
    QFont standardFont() const { return standardFont_; }
    // The font a cell is drawn in.
    QFont cellFont(int row, int column) const;

    const GridCell& cell(int row, int column) const;
    // The value text of a cell; empty for a cell never set and for one outside the grid.
    QString valueText(int row, int column) const;

    // ---- What the user changes -------------------------------------------------------------
    // Whether the user may put the text into a data cell: a drop-down list cell takes only one of
    // its choices, a text cell at most its number of characters.
    bool acceptsText(int row, int column, const QString& text) const;
    // Sets the value of a data cell when it accepts the text; false (nothing changed) otherwise.
    // A change is an edit of the history (applyStyle, the program's own values, is none).
    bool setCellText(int row, int column, const QString& text);

    // The user's edits since the history was last cleared (by the editor, at a fill or a store).
    GridEditHistory& history() { return history_; }
    const GridEditHistory& history() const { return history_; }
    // Undoes the last edit, or makes the last one undone again; the cells it changed, none when
    // there was nothing to undo or redo.
    std::optional<GridEdit> undoEdit();
    std::optional<GridEdit> redoEdit();

    // While it lives, the user's changes make one edit (a paste, a cleared selection).
    class EditGroup {
      public:
        explicit EditGroup(GridModel& model) : model_(model) { model_.history_.begin(); }
        ~EditGroup() { model_.history_.end(); }
        EditGroup(const EditGroup&) = delete;
        EditGroup& operator=(const EditGroup&) = delete;

      private:
        GridModel& model_;
    };

    // While at least one lock is held, changes are gathered and announced once when the last lock
    // ends, so that filling hundreds of cells redraws the view once.
    class UpdateLock {
      public:
        explicit UpdateLock(GridModel& model) : model_(model) { model_.beginUpdate(); }
        ~UpdateLock() { model_.endUpdate(); }
        UpdateLock(const UpdateLock&) = delete;
        UpdateLock& operator=(const UpdateLock&) = delete;

      private:
        GridModel& model_;
    };

    // Grid cell of a model index and back.
    static int gridRowOf(const QModelIndex& index) { return index.row() + 1; }
    static int gridColOf(const QModelIndex& index) { return index.column() + 1; }
    QModelIndex indexOf(int row, int column) const { return index(row - 1, column - 1); }
    bool isDataCell(int row, int column) const {
        return row >= 1 && row <= rows_ && column >= 1 && column <= columns_;
    }

    // ---- QAbstractTableModel ---------------------------------------------------------------
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // What a header or the corner cell shows (its value with the line breaks of a caption) and how.
    QString captionOf(int row, int column) const;
    QVariant cellRole(int row, int column, int role) const;

  signals:
    // The corner cell (0, 0) changed; the view redraws its corner.
    void cornerChanged();

  private:
    void beginUpdate();
    void endUpdate();
    void cellChanged(int row, int column);
    GridCell* cellAt(int row, int column);
    void resize(int rows, int columns);
    void setValues(const GridEdit& edit, bool after);

    int rows_ = 0;
    int columns_ = 0;
    std::vector<GridCell> cells_;  // (rows_ + 1) x (columns_ + 1), row by row
    QFont standardFont_;
    GridEditHistory history_;

    int locks_ = 0;
    // Gathered while locked: the data cells changed (bounding range) and which headers.
    int firstRow_ = 0, lastRow_ = -1, firstCol_ = 0, lastCol_ = -1;
    int firstHRow_ = 0, lastHRow_ = -1;  // header column sections (rows)
    int firstHCol_ = 0, lastHCol_ = -1;  // header row sections (columns)
    bool cornerDirty_ = false;
};

}  // namespace axiora
