/*
 * Lays a faint wash of the highlight colour, alpha 48 of 255, under the hovered item before the
 * base class draws it; selected items get none.
 */
#include "searchlist/ui/HotTrackDelegate.h"

#include <QPainter>

void HotTrackDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    if ((option.state & QStyle::State_MouseOver) && !(option.state & QStyle::State_Selected)) {
        QColor hot = option.palette.color(QPalette::Highlight);
        hot.setAlpha(48);
        painter->fillRect(option.rect, hot);
    }
    QStyledItemDelegate::paint(painter, option, index);
}
