// How a grid cell is edited and drawn: a text cell is edited in a line edit held to the cell's number
// of characters, a drop-down list cell in a list that offers only its choices (no typed text). The
// current drop-down cell shows its arrow.
#pragma once

#include <QPointer>
#include <QStyledItemDelegate>
#include <optional>

namespace axiora {

class GridModel;

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    GridDelegate(GridModel& model, QObject* parent);

    // The editor opened next starts with this text instead of the cell's (typing over a cell).
    void startNextEditWith(std::optional<QString> text) { startText_ = std::move(text); }
    // The editor made last, while it lives.
    QWidget* lastEditor() const { return lastEditor_; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  protected:
    // Enter commits and closes the editor at once (the view then moves down) instead of letting the
    // key travel on to the window, where it would press a button.
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    GridModel& model_;
    mutable std::optional<QString> startText_;
    mutable QPointer<QWidget> lastEditor_;
};

}  // namespace axiora
