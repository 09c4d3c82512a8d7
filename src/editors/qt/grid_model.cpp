/*
 * Keeps a grid's cells in one row-by-row vector and serves them to Qt views, header cells
 * included. Reads go through cellRole, which data and headerData reach after shifting their
 * zero-based numbers by one. Writes come by two paths: styles set attributes unchecked and
 * unrecorded, while typed text passes acceptsText and enters the edit history before the cell
 * changes. Both paths end in cellChanged, which widens the pending ranges; endUpdate turns those
 * into signals when the last lock goes. Resizing bypasses this and resets the model instead.
 */
#include "editors/qt/grid_model.h"

#include <QApplication>
#include <QBrush>
#include <algorithm>

#include "editors/grid_text.h"

namespace axiora {
namespace {

QStringList choicesOf(const QString& list) {
    QStringList out;
    for (const std::string& item : splitChoiceList(list.toStdString())) {
        out << QString::fromStdString(item);
    }
    return out;
}

// One shared blank cell, so that cell() can return a reference even for coordinates outside the
// grid.
const GridCell& emptyCell() {
    static const GridCell cell;
    return cell;
}

}  // namespace

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent), standardFont_(QApplication::font()) {
    cells_.resize(1);  // the corner cell of a grid without rows or columns
}

// Expects counts of zero or more; the callers clamp them. The stride is columns + 1, so each kept
// cell has to be moved to a new offset: in a grid of 3 columns cell (1, 2) lies at 1 * 4 + 2 = 6,
// and with 4 columns at 1 * 5 + 2 = 7. Cells beyond the smaller of the old and new sizes are
// dropped with their attributes.
void GridModel::resize(int rows, int columns) {
    std::vector<GridCell> cells(static_cast<std::size_t>((rows + 1) * (columns + 1)));
    for (int r = 0; r <= std::min(rows, rows_); ++r) {
        for (int c = 0; c <= std::min(columns, columns_); ++c) {
            cells[static_cast<std::size_t>(r * (columns + 1) + c)] =
                std::move(cells_[static_cast<std::size_t>(r * (columns_ + 1) + c)]);
        }
    }
    cells_ = std::move(cells);
    rows_ = rows;
    columns_ = columns;
}

void GridModel::setRowCount(int rows) {
    // A reset makes attached views discard their indexes and selection, so the size may change
    // only between the begin and end calls.
    beginResetModel();
    resize(std::max(rows, 0), columns_);
    endResetModel();
}

void GridModel::setColCount(int columns) {
    beginResetModel();
    resize(rows_, std::max(columns, 0));
    endResetModel();
}

// The upper bounds are inclusive because the counts leave out the headers. The pointer is good
// only until the next resize, which replaces the vector.
GridCell* GridModel::cellAt(int row, int column) {
    if (row < 0 || row > rows_ || column < 0 || column > columns_) {
        return nullptr;
    }
    return &cells_[static_cast<std::size_t>(row * (columns_ + 1) + column)];
}

const GridCell& GridModel::cell(int row, int column) const {
    if (row < 0 || row > rows_ || column < 0 || column > columns_) {
        return emptyCell();
    }
    return cells_[static_cast<std::size_t>(row * (columns_ + 1) + column)];
}

QString GridModel::valueText(int row, int column) const {
    return cell(row, column).value;
}

void GridModel::applyStyle(int row, int column, const GridStyle& style) {
    GridCell* target = cellAt(row, column);
    if (target == nullptr) {
        return;
    }
    if (style.value) {
        target->value = *style.value;
    }
    if (style.control) {
        target->control = *style.control;
    }
    if (style.choiceList) {
        target->choiceList = *style.choiceList;
        // The list is split once here, so acceptsText can compare against ready items; text and
        // items must be set together.
        target->choices = choicesOf(*style.choiceList);
    }
    if (style.maxLength) {
        // A negative length becomes 0, which means no limit.
        target->maxLength = std::max(*style.maxLength, 0);
    }
    if (style.fontSize) {
        target->fontSize = *style.fontSize;
    }
    if (style.fontWeight) {
        target->fontWeight = *style.fontWeight;
    }
    if (style.interior) {
        target->interior = *style.interior;
    }
    cellChanged(row, column);
}

void GridModel::setStandardFontSize(int points) {
    standardFont_.setPointSize(points);
    UpdateLock lock(*this);
    // Marks the whole grid as changed, since a cell without its own size may be anywhere. With no
    // rows or columns the last number is 0, below the first, and the range counts as empty.
    firstRow_ = 1;
    lastRow_ = rows_;
    firstCol_ = 1;
    lastCol_ = columns_;
    firstHRow_ = 1;
    lastHRow_ = rows_;
    firstHCol_ = 1;
    lastHCol_ = columns_;
    cornerDirty_ = true;
}

QFont GridModel::cellFont(int row, int column) const {
    const GridCell& c = cell(row, column);
    QFont font = standardFont_;
    if (c.fontSize) {
        font.setPointSize(*c.fontSize);
    }
    if (c.fontWeight) {
        font.setWeight(static_cast<QFont::Weight>(*c.fontWeight));
    }
    return font;
}

bool GridModel::acceptsText(int row, int column, const QString& text) const {
    if (!isDataCell(row, column)) {
        return false;
    }
    const GridCell& c = cell(row, column);
    // A drop-down cell compares the whole text, case included, and ignores maxLength; empty text
    // passes only if it is one of the choices.
    if (c.control == GridControlKind::DropDownList) {
        return c.choices.contains(text);
    }
    return c.maxLength == 0 || text.size() <= c.maxLength;
}

bool GridModel::setCellText(int row, int column, const QString& text) {
    if (!acceptsText(row, column, text)) {
        return false;
    }
    // No null check is needed: acceptsText has already refused coordinates outside the data area.
    GridCell* target = cellAt(row, column);
    // Entering the same text again succeeds but adds no undo step and sends no signal.
    if (target->value != text) {
        history_.change(row, column, target->value.toStdString(), text.toStdString());
        target->value = text;
        cellChanged(row, column);
    }
    return true;
}

std::optional<GridEdit> GridModel::undoEdit() {
    std::optional<GridEdit> edit = history_.undo();
    if (edit) {
        setValues(*edit, false);
    }
    return edit;
}

std::optional<GridEdit> GridModel::redoEdit() {
    std::optional<GridEdit> edit = history_.redo();
    if (edit) {
        setValues(*edit, true);
    }
    return edit;
}

// Writes the values directly, so undo and redo are neither checked against the cell's limits nor
// recorded as new edits. Changes to cells that a resize has since removed are skipped.
void GridModel::setValues(const GridEdit& edit, bool after) {
    const UpdateLock lock(*this);
    for (const CellChange& change : edit) {
        if (GridCell* target = cellAt(change.row, change.column)) {
            target->value = QString::fromStdString(after ? change.after : change.before);
            cellChanged(change.row, change.column);
        }
    }
}

void GridModel::cellChanged(int row, int column) {
    if (row == 0 && column == 0) {
        cornerDirty_ = true;
    } else if (row == 0) {
        // A last number below the first means nothing is gathered yet. The first number then rests
        // at 0, and taking the minimum would wrongly keep 0 instead of the column.
        firstHCol_ = lastHCol_ < firstHCol_ ? column : std::min(firstHCol_, column);
        lastHCol_ = std::max(lastHCol_, column);
    } else if (column == 0) {
        firstHRow_ = lastHRow_ < firstHRow_ ? row : std::min(firstHRow_, row);
        lastHRow_ = std::max(lastHRow_, row);
    } else {
        if (lastRow_ < firstRow_) {
            firstRow_ = lastRow_ = row;
            firstCol_ = lastCol_ = column;
        } else {
            // The range is a bounding rectangle: changes at (2, 5) and (4, 3) announce rows 2 to 4
            // and columns 3 to 5, unchanged cells among them.
            firstRow_ = std::min(firstRow_, row);
            lastRow_ = std::max(lastRow_, row);
            firstCol_ = std::min(firstCol_, column);
            lastCol_ = std::max(lastCol_, column);
        }
    }
    // Without a lock, an empty begin and end pair announces the change at once.
    if (locks_ == 0) {
        beginUpdate();
        endUpdate();
    }
}

void GridModel::beginUpdate() {
    ++locks_;
}

void GridModel::endUpdate() {
    if (--locks_ > 0) {
        return;
    }
    locks_ = 0;
    if (lastRow_ >= firstRow_ && lastCol_ >= firstCol_ && rows_ > 0 && columns_ > 0) {
        emit dataChanged(indexOf(firstRow_, firstCol_), indexOf(lastRow_, lastCol_));
    }
    if (lastHCol_ >= firstHCol_ && columns_ > 0) {
        // Header sections count from 0, so grid column 3 is section 2.
        emit headerDataChanged(Qt::Horizontal, firstHCol_ - 1, lastHCol_ - 1);
    }
    if (lastHRow_ >= firstHRow_ && rows_ > 0) {
        emit headerDataChanged(Qt::Vertical, firstHRow_ - 1, lastHRow_ - 1);
    }
    if (cornerDirty_) {
        emit cornerChanged();
    }
    firstRow_ = firstCol_ = firstHRow_ = firstHCol_ = 0;
    lastRow_ = lastCol_ = lastHRow_ = lastHCol_ = -1;
    cornerDirty_ = false;
}

int GridModel::rowCount(const QModelIndex& parent) const {
    // A table has no child rows, so a valid parent gets 0.
    return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QString GridModel::captionOf(int row, int column) const {
    return QString::fromStdString(captionLines(valueText(row, column).toStdString()));
}

QVariant GridModel::cellRole(int row, int column, int role) const {
    switch (role) {
        case Qt::DisplayRole:
            // Headers show the caption form of their text, while EditRole gives the stored value
            // unaltered.
            return row == 0 || column == 0 ? QVariant(captionOf(row, column))
                                           : QVariant(valueText(row, column));
        case Qt::EditRole:
            return valueText(row, column);
        case Qt::FontRole:
            return cellFont(row, column);
        case Qt::BackgroundRole: {
            const GridCell& c = cell(row, column);
            return c.interior ? QVariant(QBrush(*c.interior)) : QVariant();
        }
        case Qt::TextAlignmentRole:
            return row == 0 || column == 0 ? QVariant(Qt::AlignCenter) : QVariant();
        case Qt::ToolTipRole:
            // A caption too long for its narrow column can still be read in full.
            return row == 0 && column > 0
                       ? QVariant(captionOf(row, column).replace(QLatin1Char('\n'), QLatin1Char(' ')))
                       : QVariant();
        default:
            return {};
    }
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    return cellRole(gridRowOf(index), gridColOf(index), role);
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    // Edits from a view's editor take the checked path; false tells the view that the text was
    // refused.
    return setCellText(gridRowOf(index), gridColOf(index), value.toString());
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Fixing the other coordinate at 0 selects the header. The corner has no section, so its
    // content is obtained through cellRole(0, 0, role).
    return orientation == Qt::Horizontal ? cellRole(0, section + 1, role) : cellRole(section + 1, 0, role);
}

}  // namespace axiora
