/*
 * Gives each row the same height whatever its text and font ask for, keeping the width the base
 * class works out, and empties whitespace-only text before drawing.
 */
#include "searchlist/ui/FixedRowDelegate.h"

void FixedRowDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->text.trimmed().isEmpty())
        option->text.clear();
}

QSize FixedRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(m_rowHeight);
    return size;
}
