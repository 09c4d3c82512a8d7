/*
 * Makes, fills, reads and places the editors of grid cells and draws the arrow of the current
 * drop-down cell. The view calls createEditor, then setEditorData, and setModelData when an edit
 * is committed; the kind of the cell picks a combo box or a line edit. A start text left by
 * startNextEditWith waits in startText_ until the next editor takes it or drops it. Both editors
 * report back through the commitData and closeEditor signals, in that order, because a closed
 * editor can no longer be read.
 */
#include "editors/qt/grid_delegate.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

#include "editors/qt/grid_model.h"

namespace axiora {

GridDelegate::GridDelegate(GridModel& model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                    const QModelIndex& index) const {
    const GridCell& cell = model_.cell(GridModel::gridRowOf(index), GridModel::gridColOf(index));
    const QFont font = model_.cellFont(GridModel::gridRowOf(index), GridModel::gridColOf(index));
    if (cell.control == GridControlKind::DropDownList) {
        // A list takes no typed text, so a waiting start text is dropped here rather than left for
        // a later line edit.
        startText_.reset();
        auto* list = new QComboBox(parent);
        list->setObjectName(QStringLiteral("gridDropDown"));
        list->setEditable(false);
        list->setFont(font);
        list->addItems(cell.choices);
        // Picking an item is the edit: it goes into the cell and the list closes.
        connect(list, &QComboBox::activated, this, [this, list](int) {
            // The view calls createEditor as a const method, but the signals are not const.
            auto* self = const_cast<GridDelegate*>(this);
            emit self->commitData(list);
            emit self->closeEditor(list, QAbstractItemDelegate::NoHint);
        });
        // The popup waits for the next turn of the event loop because the view has yet to place,
        // fill and show the list. With the list as context object, the timer does nothing if the
        // list is gone by then.
        QTimer::singleShot(0, list, [list] {
            if (list->isVisible()) {
                list->showPopup();
            }
        });
        return list;
    }
    auto* line = new QLineEdit(parent);
    line->setObjectName(QStringLiteral("gridLineEdit"));
    line->setFrame(false);
    line->setFont(font);
    // A length of 0 or less leaves the line edit at its default limit.
    if (cell.maxLength > 0) {
        line->setMaxLength(cell.maxLength);
    }
    lastEditor_ = line;
    return line;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString value = index.data(Qt::EditRole).toString();
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // A value that is not among the choices gives index -1, so the list shows no item and
        // setModelData writes nothing until one is picked.
        list->setCurrentIndex(list->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive));
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // The start text is used once. The view may call this again while the editor is open, and
        // by then the cell's value counts.
        if (startText_) {
            line->setText(*startText_);
            startText_.reset();
            line->end(false);
        } else if (line->text() != value) {
            line->setText(value);
            line->end(false);
        }
    }
}

// Writes through the model's setData, so the model has the last word on whether the text is
// accepted.
void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        if (list->currentIndex() >= 0) {
            model->setData(index, list->currentText(), Qt::EditRole);
        }
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        model->setData(index, line->text(), Qt::EditRole);
    }
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex& /*index*/) const {
    editor->setGeometry(option.rect);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const GridCell& cell = model_.cell(GridModel::gridRowOf(index), GridModel::gridColOf(index));
    // The focus state marks the current cell while the view has the focus; other drop-down cells
    // look like text cells.
    if (cell.control != GridControlKind::DropDownList || !(option.state & QStyle::State_HasFocus)) {
        return;
    }
    // The arrow is at most 14 pixels and is centred vertically: in a row of 20 pixels it starts
    // (20 - 14) / 2 = 3 pixels below the top.
    const int side = std::min(option.rect.height(), 14);
    QStyleOption arrow;
    arrow.rect =
        QRect(option.rect.right() - side, option.rect.top() + (option.rect.height() - side) / 2, side, side);
    arrow.palette = option.palette;
    arrow.state = QStyle::State_Enabled;
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, widget);
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor != nullptr && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit commitData(editor);
            // GridControl::closeEditor takes this hint as Enter and moves down. Tab and Escape are
            // left to the base class.
            emit closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace axiora
