/*
 * Draws grid header sections with word-wrapped captions, using the font and fill that the model
 * supplies. When Qt paints a section, paintSection reads caption, font and interior from the
 * model's header data and passes them to paintCaption, which is static and so needs no header view
 * of its own. A thickness given to setExtent is kept both as size limits and in sizeHint, so
 * layouts see the same figure either way.
 */
#include "editors/qt/grid_header_view.h"

#include <QBrush>
#include <QPainter>
#include <QStyleOptionHeader>
#include <algorithm>

namespace axiora {

GridHeaderView::GridHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {
    setSectionsClickable(true);
    setHighlightSections(true);
    setMinimumSectionSize(1);
}

// Minimum and maximum are set alike to pin the thickness: 24 gives 24 and 24. Zero or a negative
// value gives 0 and QWIDGETSIZE_MAX, which lifts an earlier limit again.
void GridHeaderView::setExtent(int pixels) {
    extent_ = std::max(pixels, 0);
    const int lowest = extent_ > 0 ? extent_ : 0;
    const int highest = extent_ > 0 ? extent_ : QWIDGETSIZE_MAX;
    if (orientation() == Qt::Horizontal) {
        setMinimumHeight(lowest);
        setMaximumHeight(highest);
    } else {
        setMinimumWidth(lowest);
        setMaximumWidth(highest);
    }
    updateGeometry();
}

QSize GridHeaderView::sizeHint() const {
    QSize hint = QHeaderView::sizeHint();
    if (extent_ > 0) {
        if (orientation() == Qt::Horizontal) {
            hint.setHeight(extent_);
        } else {
            hint.setWidth(extent_);
        }
    }
    return hint;
}

void GridHeaderView::paintCaption(QPainter* painter, QStyleOptionHeader option, const QWidget* widget,
                                  const QString& caption, const QFont& font, const QVariant& interior) {
    option.text.clear();
    if (interior.canConvert<QBrush>()) {
        const QBrush brush = interior.value<QBrush>();
        option.palette.setBrush(QPalette::Button, brush);
        option.palette.setBrush(QPalette::Window, brush);
    }
    painter->save();
    widget->style()->drawControl(QStyle::CE_HeaderSection, &option, painter, widget);
    // A style may ignore the palette when it draws the section, so the interior is filled once
    // more, one pixel in to leave the section's border visible.
    if (interior.canConvert<QBrush>()) {
        painter->fillRect(option.rect.adjusted(1, 1, -1, -1), interior.value<QBrush>());
    }
    painter->setFont(font);
    painter->setPen(option.palette.color(QPalette::ButtonText));
    painter->drawText(option.rect.adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap, caption);
    painter->restore();
}

void GridHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid() || model() == nullptr) {
        return;
    }
    QStyleOptionHeader option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    const QString caption = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    const QVariant font = model()->headerData(logicalIndex, orientation(), Qt::FontRole);
    // Without an interior the model returns an invalid variant, which converts to no brush, and
    // the section keeps the style's colours.
    const QVariant interior = model()->headerData(logicalIndex, orientation(), Qt::BackgroundRole);
    paintCaption(painter, option, this, caption,
                 font.canConvert<QFont>() ? font.value<QFont>() : this->font(), interior);
}

}  // namespace axiora
