// The header row and header column of a grid: captions on as many lines as their line breaks ask
// for and as the section is wide (long words wrap), in the cell's font and interior.
#pragma once

#include <QHeaderView>

namespace axiora {

class GridModel;

class GridHeaderView : public QHeaderView {
    Q_OBJECT

  public:
    GridHeaderView(Qt::Orientation orientation, QWidget* parent);

    // The header's fixed thickness in pixels: the height of the header row, the width of the
    // header column. 0 leaves it to the style.
    void setExtent(int pixels);
    int extent() const { return extent_; }
    QSize sizeHint() const override;

    // Draws one header cell of the grid in `rect`: the section, then its caption.
    static void paintCaption(QPainter* painter, QStyleOptionHeader option, const QWidget* widget,
                             const QString& caption, const QFont& font, const QVariant& interior);

  protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

  private:
    int extent_ = 0;
};

}  // namespace axiora
