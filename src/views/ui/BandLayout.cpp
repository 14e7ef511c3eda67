/*
 * Arranges layout items in rows that wrap at the available width. One routine does the wrapping
 * both for measuring the height at a given width and for placing the items, so the two results
 * agree.
 */
#include "views/ui/BandLayout.h"

#include <QWidget>

BandLayout::BandLayout(QWidget* parent) : QLayout(parent) {}

// The layout owns its items: takeAt() hands them out from the front until it returns null, which
// ends the loop.
BandLayout::~BandLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void BandLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
}

QLayoutItem* BandLayout::takeAt(int index) {
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

// Rows can wrap, so the minimum need only hold the largest item, whereas sizeHint() asks for one
// row holding them all.
QSize BandLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize BandLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        width += item->sizeHint().width() + spacing();
        height = qMax(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void BandLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int BandLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    for (QLayoutItem* item : m_items) {
        if (item->widget() && item->widget()->isHidden())
            continue;
        const QSize hint = item->sizeHint();
        // The first test keeps an item wider than the whole row at the row start instead of
        // wrapping again. With width 100, spacing 4 and items 60 and 50 wide, x is 64 and 114
        // exceeds 100, so the second wraps. If both are 20 high, the result is 44.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + spacing();
            rowHeight = 0;
        }
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + spacing();
        rowHeight = qMax(rowHeight, hint.height());
    }
    const QMargins m = contentsMargins();
    return y + rowHeight - rect.y() + m.bottom();
}
