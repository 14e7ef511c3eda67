#include "documents/ui/TabStrip.h"

#include "documents/DragSource.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QToolButton>
#include <QWheelEvent>

namespace {
constexpr int kIconSize = 16;
constexpr int kPadding = 8;
} // namespace

TabStrip::TabStrip(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(false);
    setFocusPolicy(Qt::NoFocus);
    m_left = new QToolButton(this);
    m_right = new QToolButton(this);
    m_left->setObjectName(QStringLiteral("TabScrollLeft"));
    m_right->setObjectName(QStringLiteral("TabScrollRight"));
    m_left->setArrowType(Qt::LeftArrow);
    m_right->setArrowType(Qt::RightArrow);
    for (QToolButton* b : {m_left, m_right}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
    }
    connect(m_left, &QToolButton::clicked, this, [this] { scrollTabs(-1); });
    connect(m_right, &QToolButton::clicked, this, [this] { scrollTabs(1); });
}

// While m_overflow is set, two square buttons as wide as a row is high take the right end: a strip
// 300 wide with rows of 24 leaves 252 pixels for tabs. The floor of 1 keeps the result positive on
// a very narrow strip.
int TabStrip::tabAreaWidth() const {
    return m_overflow ? qMax(1, width() - 2 * rowHeight()) : qMax(1, width());
}

// Reads m_overflow, m_scroll and m_contentWidth, so it must run after they are settled.
void TabStrip::placeButtons() {
    const int h = rowHeight();
    const bool show = m_overflow && !m_multiLine;
    m_left->setVisible(show);
    m_right->setVisible(show);
    if (!show)
        return;
    m_left->setGeometry(width() - 2 * h, 0, h, h);
    m_right->setGeometry(width() - h, 0, h, h);
    m_left->setEnabled(m_scroll > 0);
    m_right->setEnabled(m_scroll < m_contentWidth - tabAreaWidth());
}

void TabStrip::scrollTabs(int steps) {
    if (m_multiLine || !m_overflow || steps == 0)
        return;
    const int limit = qMax(0, m_contentWidth - tabAreaWidth());
    int target = m_scroll;
    for (int n = 0; n < qAbs(steps); ++n) {
        if (steps > 0) {
            // A step right stops at the first tab that starts beyond target; when there is none,
            // target stays. With tabs starting at 0, 80 and 170, a step from 80 leads to 170.
            for (const Tab& t : m_tabs)
                if (t.rect.left() > target) {
                    target = t.rect.left();
                    break;
                }
        } else {
            // A step left stops at the last tab that starts before target, or at 0. If the limit
            // had halted the row at 100, between two tabs, the step leads to 80.
            int before = 0;
            for (const Tab& t : m_tabs)
                if (t.rect.left() < target)
                    before = t.rect.left();
            target = before;
        }
    }
    // The limit stops the row where the last tab meets the end of the tab area. Calling relayout
    // here instead would bring the current tab back into view and undo the scrolling.
    m_scroll = qBound(0, target, limit);
    placeButtons();
    update();
}

void TabStrip::wheelEvent(QWheelEvent* e) {
    // Sideways movement counts when there is no vertical one. Events the strip has no use for go
    // to the base class, which lets the parent have them.
    const int dy = e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
    if (m_multiLine || !m_overflow || dy == 0) {
        QWidget::wheelEvent(e);
        return;
    }
    scrollTabs(dy > 0 ? -1 : 1);
    e->accept();
}

int TabStrip::rowHeight() const {
    return qMax(fontMetrics().height(), kIconSize) + 8;
}

QSize TabStrip::tabSizeFor(const Tab& tab) const {
    QStyleOptionTab opt;
    opt.initFrom(this);
    opt.shape = QTabBar::RoundedNorth;
    opt.text = tab.text;
    opt.icon = tab.icon;
    opt.iconSize = QSize(kIconSize, kIconSize);
    // A text 50 pixels wide asks for 50 + 16 + 12 = 78 pixels, or 102 with an icon, before the
    // style adjusts it.
    int w = fontMetrics().horizontalAdvance(tab.text) + 2 * kPadding + 12;
    if (!tab.icon.isNull())
        w += kIconSize + 8;
    const QSize s =
        style()->sizeFromContents(QStyle::CT_TabBarTab, &opt, QSize(w, rowHeight()), this);
    // The style's height is dropped: row positions, the buttons and the strip's fixed height all
    // count on tabs being exactly rowHeight tall.
    return QSize(qMax(s.width(), 40), rowHeight());
}

void TabStrip::relayout() {
    const int width = qMax(1, this->width());
    const int h = rowHeight();
    if (m_multiLine) {
        int x = 0;
        int row = 0;
        for (Tab& t : m_tabs) {
            const QSize s = t.size;
            if (x > 0 && x + s.width() > width) {
                x = 0;
                ++row;
            }
            t.rect = QRect(x, row * h, s.width(), h);
            x += s.width();
        }
        m_rows = row + 1;
        m_scroll = 0;
        m_overflow = false;
    } else {
        int x = 0;
        for (Tab& t : m_tabs) {
            const QSize s = t.size;
            t.rect = QRect(x, 0, s.width(), h);
            x += s.width();
        }
        m_rows = 1;
        m_contentWidth = x;
        m_overflow = x > width;
        const int shown = tabAreaWidth();
        if (m_current >= 0 && m_current < count()) {
            const QRect r = m_tabs[m_current].rect;
            if (r.left() < m_scroll)
                m_scroll = r.left();
            else if (r.right() - m_scroll >= shown)
                m_scroll = r.right() - shown + 1;
        }
        m_scroll = qBound(0, m_scroll, qMax(0, x - shown));
    }
    placeButtons();
    const int wanted = m_rows * h;
    if (height() != wanted)
        setFixedHeight(wanted);
    update();
}

int TabStrip::rowCount() const {
    return m_rows;
}

QSize TabStrip::sizeHint() const {
    return QSize(200, m_rows * rowHeight());
}

QSize TabStrip::minimumSizeHint() const {
    return QSize(40, m_rows * rowHeight());
}

void TabStrip::insertTab(int index, const QString& text, const QIcon& icon) {
    index = qBound(0, index, count());
    Tab tab{text, icon, {}, {}};
    tab.size = tabSizeFor(tab);
    m_tabs.insert(index, tab);
    if (m_current >= index)
        ++m_current;
    if (m_current < 0)
        m_current = index;
    relayout();
}

void TabStrip::removeTab(int index) {
    if (index < 0 || index >= count())
        return;
    m_tabs.removeAt(index);
    // Removing the current tab brings its right neighbour to the front, as the index then points
    // to it; at the end the new last tab follows, and -1 once the strip is empty.
    if (m_current >= count())
        m_current = count() - 1;
    else if (m_current > index)
        --m_current;
    relayout();
}

void TabStrip::moveTab(int from, int to) {
    if (from < 0 || from >= count() || to < 0 || to >= count() || from == to)
        return;
    const int currentBefore = m_current;
    m_tabs.move(from, to);
    // Keeps the same tab in front. With tab 2 current, moving 0 to 3 closes the gap before it and
    // makes it 1; moving 4 to 1 pushes it to 3.
    if (currentBefore == from)
        m_current = to;
    else if (from < currentBefore && to >= currentBefore)
        --m_current;
    else if (from > currentBefore && to <= currentBefore)
        ++m_current;
    relayout();
}

QString TabStrip::tabText(int index) const {
    return index >= 0 && index < count() ? m_tabs[index].text : QString();
}

void TabStrip::setTabText(int index, const QString& text) {
    if (index < 0 || index >= count())
        return;
    m_tabs[index].text = text;
    m_tabs[index].size = tabSizeFor(m_tabs[index]);
    relayout();
}

void TabStrip::setTabIcon(int index, const QIcon& icon) {
    if (index < 0 || index >= count())
        return;
    m_tabs[index].icon = icon;
    m_tabs[index].size = tabSizeFor(m_tabs[index]);
    relayout();
}

void TabStrip::setCurrentIndex(int index) {
    // -1 is accepted and leaves no tab in front.
    if (index < -1 || index >= count())
        return;
    m_current = index;
    relayout();
}

void TabStrip::setMultiLine(bool on) {
    m_multiLine = on;
    relayout();
}

void TabStrip::setAtBottom(bool on) {
    m_atBottom = on;
    update();
}

QRect TabStrip::tabRect(int index) const {
    if (index < 0 || index >= count())
        return QRect();
    return m_tabs[index].rect.translated(-m_scroll, 0);
}

int TabStrip::tabAt(const QPoint& pos) const {
    // Tabs scrolled under the buttons still have rectangles there, but they are not shown and must
    // not be hit.
    if (m_overflow && !m_multiLine && pos.x() >= tabAreaWidth())
        return -1;
    for (int i = 0; i < count(); ++i)
        if (tabRect(i).contains(pos))
            return i;
    return -1;
}

void TabStrip::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    // Keeps a partly visible tab from being painted into the buttons' area.
    if (m_overflow && !m_multiLine)
        p.setClipRect(QRect(0, 0, tabAreaWidth(), height()));
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab opt;
        opt.initFrom(this);
        opt.shape = m_atBottom ? QTabBar::RoundedSouth : QTabBar::RoundedNorth;
        opt.rect = tabRect(i);
        opt.text = m_tabs[i].text;
        opt.icon = m_tabs[i].icon;
        opt.iconSize = QSize(kIconSize, kIconSize);
        opt.position = QStyleOptionTab::Middle;
        opt.selectedPosition = QStyleOptionTab::NotAdjacent;
        if (i == m_current)
            opt.state |= QStyle::State_Selected;
        else
            opt.state &= ~QStyle::State_Selected;
        p.drawControl(QStyle::CE_TabBarTab, opt);
    }
}

void TabStrip::mousePressEvent(QMouseEvent* e) {
    const int i = tabAt(e->position().toPoint());
    // The middle button leaves the current tab as it is and returns before a drag can be prepared.
    if (e->button() == Qt::MiddleButton && i >= 0) {
        e->accept();
        Q_EMIT closeRequested(i);
        return;
    }
    if (e->button() == Qt::LeftButton || e->button() == Qt::RightButton) {
        if (i >= 0 && i != m_current) {
            // The index changes before the signal, so receivers already see the new tab from
            // currentIndex. The right button selects too, which puts the tab in front before a
            // context menu opens.
            setCurrentIndex(i);
            Q_EMIT userSelected(i);
        }
    }
    // Only a left press on a tab can start a drag; -1 turns mouseMoveEvent away.
    m_pressed = e->button() == Qt::LeftButton ? i : -1;
    m_pressPos = e->position().toPoint();
    QWidget::mousePressEvent(e);
}

void TabStrip::mouseMoveEvent(QMouseEvent* e) {
    if (m_pressed < 0 || !(e->buttons() & Qt::LeftButton))
        return;
    // The drag begins only once the mouse has moved by the platform's distance, so a plain
    // click still just selects; where it is dropped decides what it does.
    if ((e->position().toPoint() - m_pressPos).manhattanLength() <
        QApplication::startDragDistance())
        return;
    // Cleared first because exec runs until the drop and the release may not reach this widget; a
    // later move would otherwise start a second drag.
    m_pressed = -1;
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    DragSourceTag::mark(mime, DragSource::TabStrip);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction | Qt::CopyAction);
}

void TabStrip::mouseReleaseEvent(QMouseEvent* e) {
    m_pressed = -1;
    QWidget::mouseReleaseEvent(e);
}

void TabStrip::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    relayout();
}

void TabStrip::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        for (Tab& t : m_tabs)
            t.size = tabSizeFor(t);
        relayout();
    }
}
