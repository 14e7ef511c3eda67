#pragma once

#include <QListView>
#include <QTimer>

/// The check list of search items. A row dragged with the mouse and let go over another
/// row (or below the last) is reported by rowDropped; a drag never leaves the list, so the
/// list accepts only its own rows.
class SearchItemsView : public QListView {
    Q_OBJECT
public:
    explicit SearchItemsView(QWidget* parent = nullptr);

    /// The row a drop at a viewport point lands on; -1 below the last row.
    int dropRowAt(const QPoint& pos) const;
    bool dragging() const { return m_dragging; }

Q_SIGNALS:
    void rowDropped(int from, int onto);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    /// While a drag holds the mouse at the top or bottom edge, the list scrolls.
    void scrollAtEdge();

    int m_pressRow = -1;
    QTimer m_edgeScroll;
    QPoint m_pressPos;
    bool m_dragging = false;
};
