/*
 * Keeps a tab strip and a stack of pages in step, so that an index names the same page in both.
 * Adding, removing and moving change the two together, and the strip's current index is the one
 * the stack follows. A tab picked by the user first switches the stack and is then announced with
 * userChanged, so listeners already find the new page in front.
 */
#include "documents/ui/PageControl.h"

#include "documents/ui/TabStrip.h"
#include "platform/NativeName.h"

#include <QStackedWidget>
#include <QVBoxLayout>

PageControl::PageControl(QWidget* parent)
    : QWidget(parent), m_strip(new TabStrip(this)), m_stack(new QStackedWidget(this)),
      m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_strip);
    m_layout->addWidget(m_stack, 1);
    m_strip->setObjectName(QStringLiteral("PageControl1Tabs"));
    connect(m_strip, &TabStrip::userSelected, this, [this](int i) {
        m_stack->setCurrentIndex(i);
        Q_EMIT userChanged(i);
    });
}

int PageControl::count() const {
    return m_stack->count();
}

QWidget* PageControl::page(int index) const {
    // An index out of range gives null, which currentPage passes on.
    return m_stack->widget(index);
}

int PageControl::indexOf(QWidget* page) const {
    return m_stack->indexOf(page);
}

void PageControl::addPage(QWidget* page, const QString& caption, const QIcon& icon) {
    m_stack->addWidget(page);
    m_strip->insertTab(m_strip->count(), NativeName::shown(caption), icon);
}

void PageControl::removePage(int index) {
    if (index < 0 || index >= count())
        return;
    QWidget* gone = m_stack->widget(index);
    // A page that holds the focus gives it up before it goes: hidden with it, the focus would
    // be passed on along the focus chain, through every other page and its parts.
    QWidget* focus = gone->window()->focusWidget();
    const bool hadFocus = focus && (focus == gone || gone->isAncestorOf(focus));
    if (hadFocus)
        focus->clearFocus();
    // The page remains a child of the stack's widget, so it is destroyed with it unless the caller
    // deletes or reparents it.
    m_stack->removeWidget(gone);
    m_strip->removeTab(index);
    // The stack chooses a page of its own when the current one goes; the strip's choice replaces
    // it.
    m_stack->setCurrentIndex(m_strip->currentIndex());
    // Focus goes to the part of the new page that last had it, or to the page itself if there is
    // none.
    if (QWidget* now = hadFocus ? m_stack->currentWidget() : nullptr)
        (now->focusWidget() ? now->focusWidget() : now)->setFocus();
}

int PageControl::currentIndex() const {
    return m_strip->currentIndex();
}

QWidget* PageControl::currentPage() const {
    return page(currentIndex());
}

void PageControl::setCurrentIndex(int index) {
    m_strip->setCurrentIndex(index);
    m_stack->setCurrentIndex(index);
}

void PageControl::setCaption(int index, const QString& caption) {
    m_strip->setTabText(index, NativeName::shown(caption));
}

void PageControl::setIcon(int index, const QIcon& icon) {
    m_strip->setTabIcon(index, icon);
}

void PageControl::movePage(int from, int to) {
    if (from == to)
        return;
    QWidget* w = m_stack->widget(from);
    m_stack->removeWidget(w);
    // The target index counts after the removal: moving 0 to 2 in A, B, C leaves B, C, then puts A
    // last.
    m_stack->insertWidget(to, w);
    m_strip->moveTab(from, to);
    m_stack->setCurrentIndex(m_strip->currentIndex());
}

void PageControl::setMultiLine(bool on) {
    m_strip->setMultiLine(on);
}

bool PageControl::multiLine() const {
    return m_strip->multiLine();
}

void PageControl::setTabsAtBottom(bool bottom) {
    m_strip->setAtBottom(bottom);
    m_layout->removeWidget(m_strip);
    // With the strip taken out only the stack is left in the layout, so 0 is above it and 1 below.
    m_layout->insertWidget(bottom ? 1 : 0, m_strip);
}

bool PageControl::tabsAtBottom() const {
    return m_strip->atBottom();
}
