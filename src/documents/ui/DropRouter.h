#pragma once

#include "documents/DragSource.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <map>

class PageControl;
class QDropEvent;
class QWidget;

/// Drops on the main window: files dragged in from the desktop's file managers open wherever
/// they land; items dragged from the side lists open when dropped on an editor or the bare
/// window; anything dropped on the tab strip moves the tab in front there.
class DropRouter : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(const QString&)> openFile;
        std::function<bool(const QString&)> fileExists;
        std::function<void(const QString&)> notice;
    };
    DropRouter(QWidget* window, PageControl* pages, Hooks hooks);

    /// The text of the selected entry of a side list.
    void setSelectedText(DragSource source, std::function<QString()> text);
    /// Every editor takes drops (without inserting the dragged text).
    void watchEditor(QWidget* editor);
    /// Widgets that stand for the window's own surface.
    void setSurface(std::function<bool(QWidget*)> isSurface) { m_isSurface = std::move(isSurface); }

    void DnDForm1DnDItem(const QString& path);
    void RichDragDrop(DragSource source);
    void PageControl1DragDrop(const QPoint& pos);
    int MouseToTabIndex(const QPoint& pos) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Target { Editor, Surface, Tabs, Other };
    Target targetOf(QObject* watched, QDropEvent* event, QPoint* tabPos) const;
    bool accepts(Target target, const QDropEvent* event) const;
    void drop(Target target, QDropEvent* event, const QPoint& tabPos);

    QWidget* m_window;
    PageControl* m_pages;
    Hooks m_hooks;
    std::map<DragSource, std::function<QString()>> m_selected;
    std::function<bool(QWidget*)> m_isSurface;
};
