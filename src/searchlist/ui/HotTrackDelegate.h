#pragma once

#include <QStyledItemDelegate>

/// Highlights the node under the mouse (the view's viewport needs Qt::WA_Hover).
class HotTrackDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
