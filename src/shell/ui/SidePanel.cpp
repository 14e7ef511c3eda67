/*
 * Tracks the side panel's page and width. A flag raised around the program's own page switches
 * keeps the tab widget's signal, which arrives during the switch, from being reported as the
 * user's. The width is recorded from resizes while the panel is visible, and applied again when it
 * is shown.
 */
#include "shell/ui/SidePanel.h"

#include "views/ui/LayoutCommands.h"

#include <QEvent>
#include <QSplitter>
#include <QTabWidget>

#include <algorithm>

SidePanel::SidePanel(QTabWidget* tabs, QSplitter* splitter,
                     const std::array<QWidget*, kPageCount>& pages, LayoutCommands& layout,
                     QObject* parent)
    : QObject(parent), m_tabs(tabs), m_splitter(splitter), m_pages(pages), m_layout(layout) {
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int) {
        if (!m_programPageChange)
            Q_EMIT userChangedPage();
    });
    m_tabs->installEventFilter(this);
}

void SidePanel::show(Page which) {
    m_programPageChange = true;
    m_layout.showPage(page(which));
    m_programPageChange = false;
}

void SidePanel::bringToFront(QWidget* page) {
    m_programPageChange = true;
    m_tabs->setCurrentWidget(page);
    m_programPageChange = false;
}

void SidePanel::setWidth(int width) {
    m_width = width;
    applyWidth();
}

void SidePanel::applyWidth() {
    if (m_tabs->isHidden() || m_width <= 0)
        return;
    QList<int> sizes = m_splitter->sizes();
    if (sizes.size() < 2)
        return;
    // With 900 pixels in all and 800 stored, the editor keeps 300 and the panel gets 600; with
    // 450, the editor keeps 200 and the panel gets at most 250.
    const int total = std::max(sizes[0] + sizes[1], m_splitter->width());
    // A stored width that leaves the editor no room (a hand-edited value, a smaller screen)
    // is narrowed so that the editor keeps a third of the window, and at least 200 pixels.
    const int width = std::max(0, std::min(m_width, total - std::max(kEditorRoom, total / 3)));
    m_splitter->setSizes({width, std::max(0, total - width)});
}

bool SidePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == static_cast<QObject*>(m_tabs)) {
        // Resizes of a panel that is not visible are ignored, so they cannot overwrite the
        // remembered width.
        if (event->type() == QEvent::Resize && m_tabs->isVisible() && m_tabs->width() > 0) {
            m_width = m_tabs->width();
            Q_EMIT resized();
        } else if (event->type() == QEvent::Show) {
            applyWidth();
        }
    }
    return QObject::eventFilter(watched, event);
}
