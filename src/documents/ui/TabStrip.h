#pragma once

#include <QIcon>
#include <QVector>
#include <QWidget>

class QToolButton;

/// The row (or rows) of document tabs. On one row the strip scrolls so that the tab in front
/// stays in view, and tabs that do not fit are reached with two scroll buttons at its end or
/// the wheel; with multiLine set the tabs wrap onto as many rows as they need.
class TabStrip : public QWidget {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);

    int count() const { return static_cast<int>(m_tabs.size()); }
    void insertTab(int index, const QString& text, const QIcon& icon);
    void removeTab(int index);
    void moveTab(int from, int to);
    QString tabText(int index) const;
    void setTabText(int index, const QString& text);
    void setTabIcon(int index, const QIcon& icon);
    int currentIndex() const { return m_current; }
    /// Brings a tab to the front without raising userSelected.
    void setCurrentIndex(int index);
    int tabAt(const QPoint& pos) const;
    QRect tabRect(int index) const;

    bool multiLine() const { return m_multiLine; }
    void setMultiLine(bool on);
    bool atBottom() const { return m_atBottom; }
    void setAtBottom(bool on);
    int rowCount() const;

    /// Scrolls a single row by whole tabs (negative: towards the first), as the buttons do.
    void scrollTabs(int steps);
    /// How far the row is scrolled, in pixels.
    int scrollOffset() const { return m_scroll; }
    QToolButton* scrollLeftButton() const { return m_left; }
    QToolButton* scrollRightButton() const { return m_right; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    /// The user clicked a tab other than the one in front.
    void userSelected(int index);
    /// A tab was clicked with the middle button: the user asks to close it.
    void closeRequested(int index);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    struct Tab {
        QString text;
        QIcon icon;
        QRect rect;
        /// tabSizeFor(), kept from when the text, the icon or the font last changed: measuring
        /// a text is costly, and every tab is placed again at each change of the strip.
        QSize size;
    };
    QSize tabSizeFor(const Tab& tab) const;
    void relayout();
    int rowHeight() const;
    /// The width the tabs are shown in: less the buttons while they show.
    int tabAreaWidth() const;
    void placeButtons();

    QVector<Tab> m_tabs;
    int m_current = -1;
    bool m_multiLine = false;
    bool m_atBottom = false;
    int m_scroll = 0;
    int m_rows = 1;
    int m_contentWidth = 0;
    bool m_overflow = false;
    QToolButton* m_left = nullptr;
    QToolButton* m_right = nullptr;
    int m_pressed = -1;
    QPoint m_pressPos;
};
