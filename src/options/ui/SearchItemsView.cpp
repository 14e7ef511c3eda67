#include "options/ui/SearchItemsView.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScrollBar>

SearchItemsView::SearchItemsView(QWidget* parent) : QListView(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setDragEnabled(false);
    m_edgeScroll.setInterval(60);
    connect(&m_edgeScroll, &QTimer::timeout, this, &SearchItemsView::scrollAtEdge);
}

void SearchItemsView::scrollAtEdge() {
    const QPoint pos = viewport()->mapFromGlobal(QCursor::pos());
    // Rows 30 pixels high give a margin of 15; low rows or an empty list still get 8.
    const int margin = std::max(8, sizeHintForRow(0) / 2);
    const int step = pos.y() < margin ? -1 : pos.y() > viewport()->height() - margin ? 1 : 0;
    // The timer stops itself away from the edges; the next mouse move of the drag starts it again.
    if (!m_dragging || step == 0) {
        m_edgeScroll.stop();
        return;
    }
    verticalScrollBar()->setValue(verticalScrollBar()->value() + step);
}

int SearchItemsView::dropRowAt(const QPoint& pos) const {
    const QModelIndex index = indexAt(pos);
    return index.isValid() ? index.row() : -1;
}

void SearchItemsView::mousePressEvent(QMouseEvent* e) {
    QListView::mousePressEvent(e);
    m_dragging = false;
    m_pressRow = -1;
    if (e->button() == Qt::LeftButton) {
        // A press below the last row gives -1, so no drag can start from it.
        m_pressRow = dropRowAt(e->position().toPoint());
        m_pressPos = e->position().toPoint();
    }
}

void SearchItemsView::mouseMoveEvent(QMouseEvent* e) {
    if (m_pressRow >= 0 && !m_dragging &&
        (e->position().toPoint() - m_pressPos).manhattanLength() >=
            QApplication::startDragDistance()) {
        m_dragging = true;
        viewport()->setCursor(Qt::DragMoveCursor);
    }
    if (m_dragging) {
        if (!m_edgeScroll.isActive())
            m_edgeScroll.start();
        return; // the selection stays on the dragged row
    }
    QListView::mouseMoveEvent(e);
}

void SearchItemsView::mouseReleaseEvent(QMouseEvent* e) {
    const bool dropped = m_dragging && e->button() == Qt::LeftButton;
    const int from = m_pressRow;
    const QPoint pressPos = m_pressPos;
    m_dragging = false;
    m_pressRow = -1;
    m_edgeScroll.stop();
    viewport()->unsetCursor();
    if (dropped) {
        // The list sees the button let go where it was pressed: a drop selects no row under
        // the drop point (as a press on the row already selected would have it), and the
        // dragged row stays the one shown until it is moved.
        QMouseEvent atPress(e->type(), QPointF(pressPos), e->globalPosition(), e->button(),
                            e->buttons(), e->modifiers());
        QListView::mouseReleaseEvent(&atPress);
    } else {
        QListView::mouseReleaseEvent(e);
    }
    if (dropped)
        Q_EMIT rowDropped(from, dropRowAt(e->position().toPoint()));
}
