/*
 * Makes a Qt table view into a grid whose cell (0, 0) is the corner, with header captions in row 0
 * and column 0 and data from (1, 1) on; Qt's own rows, columns and sections are one lower. Texts,
 * fonts and edit history sit in the model, and the view adds sizes, selection, keys and clipboard.
 * Keys arrive in keyPressEvent(), which copies, pastes, clears, moves or passes a typed character
 * to typeOver(). Paste, clearing and drop-down choices write through the model's setCellText(),
 * while text cells open an editor from the delegate. Moves of the current cell after Enter or Tab
 * end in moveCurrentTo().
 */
#include "editors/qt/grid_control.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionHeader>
#include <algorithm>
#include <cmath>

#include "editors/grid_text.h"
#include "editors/qt/grid_delegate.h"
#include "editors/qt/grid_header_view.h"

namespace axiora {
namespace {

bool isCopy(QKeyEvent* event) {
    return event->matches(QKeySequence::Copy);
}
bool isPaste(QKeyEvent* event) {
    return event->matches(QKeySequence::Paste);
}

// A key that types a character, not a shortcut.
bool typesText(QKeyEvent* event) {
    // Shift is left out of the test on purpose, since it belongs to typing capitals and signs.
    if ((event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) {
        return false;
    }
    const QString typed = event->text();
    // Enter and Backspace also carry a text, but a control character, which isPrint() turns down.
    return !typed.isEmpty() && typed.at(0).isPrint();
}

}  // namespace

// The headers are put in place before the model is set, and the delegate is given a reference to
// the model, so the model has to exist first. All of them are children of the view, which deletes
// them.
GridControl::GridControl(QWidget* parent) : QTableView(parent) {
    model_ = new GridModel(this);
    headerRow_ = new GridHeaderView(Qt::Horizontal, this);
    headerColumn_ = new GridHeaderView(Qt::Vertical, this);
    setHorizontalHeader(headerRow_);
    setVerticalHeader(headerColumn_);
    setModel(model_);
    delegate_ = new GridDelegate(*model_, this);
    setItemDelegate(delegate_);

    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Starting an edit by any typed key is not among the triggers, because keyPressEvent() handles
    // typing itself through typeOver().
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);

    QFont standard = font();
    standard.setPointSize(10);
    // Rows start at the height of a 10 point line plus 6 pixels: a font 16 pixels high gives rows
    // of 22.
    headerColumn_->setDefaultSectionSize(QFontMetrics(standard).height() + 6);

    // The corner button of the table is the header cell (0, 0): it shows that cell's caption.
    corner_ = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    // Qt has no public access to the corner button, so it is searched for among the direct
    // children and may be missing; the other uses of corner_ allow for null too.
    if (corner_ != nullptr) {
        corner_->installEventFilter(this);
    }
    connect(model_, &GridModel::cornerChanged, this, [this] {
        if (corner_ != nullptr) {
            corner_->update();
        }
    });
}

GridControl::~GridControl() = default;

void GridControl::setRowCount(int rows) {
    model_->setRowCount(rows);
}

void GridControl::setColCount(int columns) {
    model_->setColCount(columns);
}

// Rows outside 0 to rowCount() are skipped, so a range may reach past the grid. Row 0 is the
// height of the caption header, and row r is section r - 1 of the vertical header.
void GridControl::setRowHeights(int first, int last, int pixels) {
    for (int row = std::max(first, 0); row <= std::min(last, rowCount()); ++row) {
        if (row == 0) {
            headerRow_->setExtent(pixels);
        } else {
            headerColumn_->resizeSection(row - 1, pixels);
        }
    }
    // A changed header extent moves the edge of the cell area, which the view works out anew only
    // when its geometries are updated.
    updateGeometries();
    viewport()->update();
}

// The counterpart of setRowHeights(): column 0 is the width of the row header, column c is section
// c - 1 of the horizontal header.
void GridControl::setColWidths(int first, int last, int pixels) {
    for (int column = std::max(first, 0); column <= std::min(last, colCount()); ++column) {
        if (column == 0) {
            headerColumn_->setExtent(pixels);
        } else {
            headerRow_->resizeSection(column - 1, pixels);
        }
    }
    updateGeometries();
    viewport()->update();
}

// A row past the last one has height 0.
int GridControl::rowHeightOf(int row) const {
    if (row == 0) {
        return headerRow_->sizeHint().height();
    }
    return row <= rowCount() ? headerColumn_->sectionSize(row - 1) : 0;
}

int GridControl::colWidthOf(int column) const {
    if (column == 0) {
        return headerColumn_->sizeHint().width();
    }
    return column <= colCount() ? headerRow_->sectionSize(column - 1) : 0;
}

// Gives ten texts, one for each digit, with the digits of the sample replaced and the other
// characters kept: "-299" gives "-000", "-111" and so on to "-999". Digits can differ in width in
// a proportional font, so measuring all ten finds the widest number of that length.
QStringList GridControl::digitVariants(const QString& sample) {
    QStringList variants;
    for (char digit = '0'; digit <= '9'; ++digit) {
        QString variant = sample;
        for (QChar& c : variant) {
            if (c.isDigit()) {
                c = QLatin1Char(digit);
            }
        }
        variants << variant;
    }
    return variants;
}

// Widens columns and raises rows until their texts fit, and never makes them smaller, so sizes set
// earlier act as minimums. `widest` is indexed by grid column, 0 being the row header; it may be
// shorter than the grid, and the columns past its end go by their own texts.
void GridControl::fitToTexts(const QList<QStringList>& widest) {
    // The room the item and header painters leave around a text: the item painter's text margin on
    // each side, and the grid line, which the cell's own width includes.
    const int gridLine = showGrid() ? 1 : 0;
    // With a focus margin of 2 pixels and the grid shown, this is 2 * (2 + 1) + 1 = 7 pixels.
    const int cellMargin =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + gridLine;
    constexpr int kCaptionMargin = 2 * 2 + 2;  // the caption's inset and the section's lines
    constexpr int kArrow = 14;                 // the drop-down arrow of the current cell
    // Captions may have several lines. Each is measured alone, so a column needs to be only as
    // wide as the longest line; empty lines are dropped and add no height.
    const auto linesOf = [](const QString& caption) {
        return caption.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };

    int captionLines = 1;
    int rowHeight = 0;
    for (int c = 0; c <= colCount(); ++c) {
        int needed = 0;
        const QFontMetrics headerMetrics(model_->cellFont(0, c));
        for (const QString& line : linesOf(model_->captionOf(0, c))) {
            needed = std::max(needed, headerMetrics.horizontalAdvance(line) + kCaptionMargin);
        }
        captionLines = std::max(captionLines, int(linesOf(model_->captionOf(0, c)).size()));
        for (int r = 1; r <= rowCount(); ++r) {
            // The painter lays the text out in fractions of a pixel: a whole pixel short of that cuts it.
            const QFontMetricsF metrics(model_->cellFont(r, c));
            const GridCell& cell = model_->cell(r, c);
            // Room for the arrow is kept in every drop-down cell and not just the current one, so
            // the text still fits when the cell becomes current.
            const int arrow = cell.control == GridControlKind::DropDownList ? kArrow : 0;
            const int margin = c == 0 ? kCaptionMargin : cellMargin + arrow;
            // All choices are measured along with the present value, so that picking a longer one
            // later does not cut it off.
            QStringList texts = cell.choices;
            texts << (c == 0 ? model_->captionOf(r, c) : cell.value);
            // The sample texts are the same for the whole column, so they are measured once, with
            // the font of the first data row. A grid without data rows therefore ignores them.
            if (r == 1 && c < widest.size()) {
                texts << widest[c];
            }
            for (const QString& text : texts) {
                needed =
                    std::max(needed, static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + margin);
            }
            rowHeight = std::max(rowHeight, static_cast<int>(std::ceil(metrics.height())) + 2);
        }
        if (needed > colWidthOf(c)) {
            setColWidths(c, c, needed);
        }
    }
    // The caption's inset of a pixel above and below.
    const QFontMetrics captionMetrics(model_->cellFont(0, 1));
    // The last line counts with its full height, the lines above it with the line spacing. Two
    // lines with a spacing of 16 and a height of 15 need 16 + 15 + 2 = 33 pixels.
    const int headerHeight = (captionLines - 1) * captionMetrics.lineSpacing() + captionMetrics.height() + 2;
    if (headerHeight > rowHeightOf(0)) {
        setRowHeights(0, 0, headerHeight);
    }
    // The tallest font in the grid sets one height for all data rows; row 1 alone is compared to
    // decide whether they have to grow.
    if (rowCount() > 0 && rowHeight > rowHeightOf(1)) {
        setRowHeights(1, rowCount(), rowHeight);
    }
}

void GridControl::applyStyle(int row, int column, const GridStyle& style) {
    model_->applyStyle(row, column, style);
}

// The model holds the font of the cells, while the view and the two headers are widgets with fonts
// of their own, so the size has to be set in all four places.
void GridControl::setStandardFontSize(int points) {
    model_->setStandardFontSize(points);
    QFont standard = font();
    standard.setPointSize(points);
    setFont(standard);
    headerRow_->setFont(standard);
    headerColumn_->setFont(standard);
}

// Header cells and places outside the grid are ignored, and the current cell stays where it was.
void GridControl::setCurrentCell(int row, int column) {
    if (model_->isDataCell(row, column)) {
        moveCurrentTo(model_->indexOf(row, column));
    }
}

// Gives 0 when there is no current cell, which no data row can be; pasteText() relies on this to
// tell the two cases apart.
int GridControl::currentRow() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? GridModel::gridRowOf(index) : 0;
}

int GridControl::currentColumn() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? GridModel::gridColOf(index) : 0;
}

void GridControl::selectRange(int firstRow, int firstColumn, int lastRow, int lastColumn) {
    // The inner maximum keeps the upper bound from falling below 1 in an empty grid, as std::clamp
    // requires low to be no greater than high.
    const auto clampRow = [this](int row) { return std::clamp(row, 1, std::max(rowCount(), 1)); };
    const auto clampColumn = [this](int column) { return std::clamp(column, 1, std::max(colCount(), 1)); };
    const QModelIndex first = model_->indexOf(clampRow(firstRow), clampColumn(firstColumn));
    const QModelIndex last = model_->indexOf(clampRow(lastRow), clampColumn(lastColumn));
    if (!first.isValid() || !last.isValid()) {
        return;
    }
    // Makes the first corner current without touching the selection, and then selects the block. A
    // later paste starts at the current cell and so at this corner.
    selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
}

// Builds the smallest rectangle around the selection. Cells inside it that are not selected stay
// empty: with only (1, 1) and (2, 2) selected, the text has two rows of two cells, of which two
// are blank. Without a selection the current cell is taken, and without that the result is empty.
QString GridControl::selectedRangeText() const {
    QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty() && currentIndex().isValid()) {
        selected << currentIndex();
    }
    if (selected.isEmpty()) {
        return {};
    }
    int top = selected.front().row(), bottom = top, left = selected.front().column(), right = left;
    for (const QModelIndex& index : selected) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    CellRange range(static_cast<std::size_t>(bottom - top + 1),
                    std::vector<std::string>(static_cast<std::size_t>(right - left + 1)));
    for (const QModelIndex& index : selected) {
        range[static_cast<std::size_t>(index.row() - top)][static_cast<std::size_t>(index.column() - left)] =
            model_->valueText(GridModel::gridRowOf(index), GridModel::gridColOf(index)).toStdString();
    }
    return QString::fromStdString(formatTabSeparated(range));
}

void GridControl::copySelection() const {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(selectedRangeText());
    }
}

// Lays the parsed block down from the current cell, or from (1, 1) when there is none, and counts
// the fate of each cell. Two rows of three cells pasted on the last row of a wide enough grid give
// three cells outside; the other three are taken or refused as the model decides.
GridControl::PasteOutcome GridControl::pasteText(const QString& text) {
    PasteOutcome outcome;
    const CellRange range = parseTabSeparated(text.toStdString());
    if (range.empty() || rowCount() == 0 || colCount() == 0) {
        return outcome;
    }
    const int top = currentRow() > 0 ? currentRow() : 1;
    const int left = currentColumn() > 0 ? currentColumn() : 1;
    {
        // Both objects act until the closing brace, where the lock is released first and the edit
        // group after it. The block ends before selectRange(), so the selection changes only once
        // the model is through with the paste.
        const GridModel::EditGroup oneEdit(*model_);
        GridModel::UpdateLock lock(*model_);
        for (std::size_t i = 0; i < range.size(); ++i) {
            for (std::size_t j = 0; j < range[i].size(); ++j) {
                const int row = top + static_cast<int>(i);
                const int column = left + static_cast<int>(j);
                if (!model_->isDataCell(row, column)) {
                    ++outcome.outside;
                } else if (model_->setCellText(row, column, QString::fromStdString(range[i][j]))) {
                    ++outcome.taken;
                } else {
                    ++outcome.refused;
                }
            }
        }
    }
    // The selected block is cut off at the edges of the grid, and its width is that of the first
    // pasted row.
    const int bottom = std::min(top + static_cast<int>(range.size()) - 1, rowCount());
    const int right = std::min(left + static_cast<int>(range.front().size()) - 1, colCount());
    selectRange(top, left, bottom, right);
    if (outcome.refused > 0) {
        QApplication::beep();
    }
    return outcome;
}

GridControl::PasteOutcome GridControl::pasteFromClipboard() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard != nullptr ? pasteText(clipboard->text()) : PasteOutcome{};
}

// Writes the text of an open editor into the model; without one it does nothing. The text is
// committed before the editor is closed, since closing alone would lose it. The base class's
// closeEditor() is called directly, so the current cell does not move.
void GridControl::commitPendingEdit() {
    QWidget* editor = delegate_->lastEditor();
    if (!isEditing() || editor == nullptr) {
        return;
    }
    commitData(editor);
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Closes the editor without commitData(), so the cell keeps the value it had before.
void GridControl::cancelPendingEdit() {
    QWidget* editor = delegate_->lastEditor();
    if (isEditing() && editor != nullptr) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
}

// An open editor is committed first; otherwise it would stay open over a cell whose value the undo
// may change.
bool GridControl::undo() {
    commitPendingEdit();
    return showEdited(model_->undoEdit());
}

bool GridControl::redo() {
    commitPendingEdit();
    return showEdited(model_->redoEdit());
}

// Selects the rectangle around the changed cells and scrolls to its top left corner, so that the
// user sees what was undone or redone. Returns false, and leaves the selection alone, when there
// was nothing to undo or redo.
bool GridControl::showEdited(const std::optional<GridEdit>& edit) {
    if (!edit || edit->empty()) {
        return false;
    }
    int top = edit->front().row;
    int bottom = top;
    int left = edit->front().column;
    int right = left;
    for (const CellChange& change : *edit) {
        top = std::min(top, change.row);
        bottom = std::max(bottom, change.row);
        left = std::min(left, change.column);
        right = std::max(right, change.column);
    }
    selectRange(top, left, bottom, right);
    scrollTo(model_->indexOf(top, left));
    return true;
}

// Empties the selected text cells, or the current one when nothing is selected. Cells with another
// control, such as drop-down lists, are passed over.
void GridControl::clearSelectedTextCells() {
    QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty() && currentIndex().isValid()) {
        selected << currentIndex();
    }
    const GridModel::EditGroup oneEdit(*model_);
    GridModel::UpdateLock lock(*model_);
    for (const QModelIndex& index : selected) {
        const int row = GridModel::gridRowOf(index);
        const int column = GridModel::gridColOf(index);
        if (model_->cell(row, column).control == GridControlKind::Text) {
            model_->setCellText(row, column, QString());
        }
    }
}

bool GridControl::event(QEvent* event) {
    // The grid's own keys come before any shortcut of the window that holds it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isCopy(key) || isPaste(key) || key->key() == Qt::Key_Delete) {
            event->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

void GridControl::keyPressEvent(QKeyEvent* event) {
    if (isCopy(event)) {
        copySelection();
        event->accept();
        return;
    }
    if (isPaste(event)) {
        pasteFromClipboard();
        event->accept();
        return;
    }
    // While an editor is open these keys belong to it, so they are handled here only outside the
    // editing state.
    if (state() != QAbstractItemView::EditingState) {
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Taken here so that it never reaches the window's buttons.
                moveCurrentTo(moveCursor(QAbstractItemView::MoveDown, Qt::NoModifier));
                event->accept();
                return;
            case Qt::Key_Delete:
                clearSelectedTextCells();
                event->accept();
                return;
            case Qt::Key_Backspace:
                // Opens a text cell with an empty editor, so the old value is replaced; on a
                // drop-down cell typeOver() does nothing with an empty text.
                typeOver(QString());
                event->accept();
                return;
            default:
                break;
        }
        if (typesText(event)) {
            typeOver(event->text());
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

// Replaces the content of the current cell by typing. A drop-down cell jumps to a matching choice
// at once, with no editor; a text cell opens its editor with the typed text in place of its value.
void GridControl::typeOver(const QString& typed) {
    const QModelIndex index = currentIndex();
    if (!index.isValid()) {
        return;
    }
    const int row = GridModel::gridRowOf(index);
    const int column = GridModel::gridColOf(index);
    const GridCell& cell = model_->cell(row, column);
    if (cell.control == GridControlKind::DropDownList) {
        if (typed.isEmpty() || cell.choices.isEmpty()) {
            return;
        }
        // The next choice after the current one that starts with the typed text, round the list.
        const qsizetype count = cell.choices.size();
        // The index is -1 when the value is not in the list, and the search then starts at the
        // first choice: with three choices, (-1 + 1 + 3) % 3 = 0. From the last one, index 2, it
        // wraps: (2 + 1 + 3) % 3 = 0. The final step comes back to the current choice, so typing
        // the same letter again and again cycles through its matches.
        const qsizetype current = cell.choices.indexOf(cell.value);
        for (qsizetype step = 1; step <= count; ++step) {
            const QString& choice = cell.choices[(current + step + count) % count];
            if (choice.startsWith(typed, Qt::CaseInsensitive)) {
                model_->setCellText(row, column, choice);
                return;
            }
        }
        return;
    }
    // The text is set just for this one call. It is taken back afterwards, so that an edit that
    // did not open cannot leave it behind for the next cell. AllEditTriggers opens the editor
    // whatever triggers the view has set.
    delegate_->startNextEditWith(typed);
    edit(index, QAbstractItemView::AllEditTriggers, nullptr);
    delegate_->startNextEditWith(std::nullopt);
}

bool GridControl::edit(const QModelIndex& index, QAbstractItemView::EditTrigger trigger, QEvent* event) {
    if (!QTableView::edit(index, trigger, event)) {
        return false;
    }
    // Qt selects the whole text of a line edit when it opens one. With that selection left in
    // place, the second typed character would replace the first, so it is removed and the cursor
    // put at the end.
    if (auto* line = qobject_cast<QLineEdit*>(delegate_->lastEditor())) {
        line->deselect();
        line->end(false);
    }
    return true;
}

// Makes the cell current and the only one selected, then scrolls it into view; an invalid index
// changes nothing.
void GridControl::moveCurrentTo(const QModelIndex& index) {
    if (index.isValid()) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    }
}

// Qt answers the next and previous hints by opening an editor on the neighbouring cell. They are
// held back from the base class here, so that Tab only moves the current cell and editing starts
// again with the next key.
void GridControl::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const bool moves =
        hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    QTableView::closeEditor(editor, moves ? QAbstractItemDelegate::NoHint : hint);
    switch (hint) {
        case QAbstractItemDelegate::EditNextItem:
            moveCurrentTo(moveCursor(QAbstractItemView::MoveNext, Qt::NoModifier));
            break;
        case QAbstractItemDelegate::EditPreviousItem:
            moveCurrentTo(moveCursor(QAbstractItemView::MovePrevious, Qt::NoModifier));
            break;
        case QAbstractItemDelegate::SubmitModelCache:  // Enter
            moveCurrentTo(moveCursor(QAbstractItemView::MoveDown, Qt::NoModifier));
            break;
        default:
            break;
    }
}

bool GridControl::eventFilter(QObject* watched, QEvent* event) {
    // Returning true stops the button's own painting, which would otherwise draw over the caption.
    if (watched == corner_ && event->type() == QEvent::Paint) {
        paintCorner(corner_);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

// Fills in by hand the style option that a header view would prepare for a section, and uses the
// headers' caption painter, so the corner looks like the header cells beside it.
void GridControl::paintCorner(QWidget* corner) {
    QPainter painter(corner);
    QStyleOptionHeader option;
    option.initFrom(corner);
    option.rect = corner->rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.state |= QStyle::State_Raised;
    option.orientation = Qt::Horizontal;
    GridHeaderView::paintCaption(&painter, option, corner, model_->captionOf(0, 0), model_->cellFont(0, 0),
                                 model_->cellRole(0, 0, Qt::BackgroundRole));
}

}  // namespace axiora
