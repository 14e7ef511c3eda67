/*
 * Filters the drag events of the window, the tab strip and each watched editor, and decides what a
 * drop there does. eventFilter finds the target with targetOf, asks accepts whether it takes the
 * drag, and on the drop itself calls drop, which opens outside files first and otherwise moves a
 * tab or opens a list's entry. For a side list only the source is read from the dragged data; the
 * entry itself comes from the callback given to setSelectedText, which must be set before a drop
 * from that list can open its entry.
 */
#include "documents/ui/DropRouter.h"

#include "documents/DropRules.h"
#include "documents/ui/PageControl.h"
#include "documents/ui/TabStrip.h"
#include "platform/NativeFile.h"
#include "platform/NativeName.h"

#include <QAbstractScrollArea>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {
bool isDragEvent(QEvent::Type t) {
    return t == QEvent::DragEnter || t == QEvent::DragMove || t == QEvent::Drop;
}

/// The local files a drag from outside carries, in the order given.
QStringList outsideFiles(const QMimeData* mime) {
    QStringList files;
    // A drag that carries one of the program's own source tags gives no files here even if it has
    // URLs, so it is routed by its target instead.
    if (!mime || DragSourceTag::of(mime) != DragSource::Outside || !mime->hasUrls())
        return files;
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile(); // whole, however long
    }
    return files;
}
} // namespace

DropRouter::DropRouter(QWidget* window, PageControl* pages, Hooks hooks)
    : QObject(window), m_window(window), m_pages(pages), m_hooks(std::move(hooks)) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    pages->strip()->setAcceptDrops(true);
    pages->strip()->installEventFilter(this);
}

void DropRouter::setSelectedText(DragSource source, std::function<QString()> text) {
    m_selected[source] = std::move(text);
}

void DropRouter::watchEditor(QWidget* editor) {
    editor->setProperty("pelmarDropEditor", true);
    // A scroll area gets its drag events on the viewport, so the viewport needs the property and
    // the filter as well as the editor itself.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(editor)) {
        area->viewport()->setProperty("pelmarDropEditor", true);
        area->viewport()->installEventFilter(this);
    }
    editor->installEventFilter(this);
}

void DropRouter::DnDForm1DnDItem(const QString& path) {
    // A folder or a file deleted meanwhile opens nothing and shows nothing.
    // A name with a byte that is not UTF-8 comes as Qt reads it, with U+FFFD: found again.
    if (const QString file = NativeName::resolved(path); NativeFile::isFile(file))
        m_hooks.openFile(file);
}

void DropRouter::RichDragDrop(DragSource source) {
    m_pages->strip()->show();
    auto selected = [this](DragSource s) {
        auto it = m_selected.find(s);
        // An empty std::function would throw when called, so a source without a callback gives an
        // empty string instead.
        return it == m_selected.end() || !it->second ? QString() : it->second();
    };
    switch (source) {
    case DragSource::ExplorerTree:
    case DragSource::FoundList: {
        const QString path = selected(source);
        if (!path.isEmpty() && NativeFile::isFile(path))
            m_hooks.openFile(path);
        return;
    }
    case DragSource::AssociatedList: {
        const AssociatedDrop d = associatedDrop(selected(source), m_hooks.fileExists);
        if (!d.openPath.isEmpty())
            m_hooks.openFile(d.openPath);
        else if (!d.message.isEmpty())
            m_hooks.notice(d.message);
        return;
    }
    case DragSource::TabStrip:
    case DragSource::Outside:
        return;
    }
}

int DropRouter::MouseToTabIndex(const QPoint& pos) const {
    return m_pages->strip()->tabAt(pos);
}

void DropRouter::PageControl1DragDrop(const QPoint& pos) {
    if (m_pages->count() == 0)
        return;
    const int to = MouseToTabIndex(pos);
    if (to < 0)
        return;
    // The tab that moves is the one in front, whatever was dragged: with the second of three tabs
    // in front, a drop on the third calls movePage(1, 2).
    const int from = m_pages->currentIndex();
    if (from != to)
        m_pages->movePage(from, to);
}

DropRouter::Target DropRouter::targetOf(QObject* watched, QDropEvent* event, QPoint* tabPos) const {
    if (watched == m_pages->strip()) {
        *tabPos = event->position().toPoint();
        return Target::Tabs;
    }
    if (watched->property("pelmarDropEditor").toBool())
        return Target::Editor;
    if (watched == m_window) {
        // childAt gives null where no child lies under the point, which is the bare window.
        // Another child counts as surface only if m_isSurface says so; over the rest the target is
        // Other, which takes nothing but outside files.
        QWidget* under = m_window->childAt(event->position().toPoint());
        if (!under || (m_isSurface && m_isSurface(under)))
            return Target::Surface;
    }
    return Target::Other;
}

bool DropRouter::accepts(Target target, const QDropEvent* event) const {
    if (!outsideFiles(event->mimeData()).isEmpty())
        return true; // files from outside open wherever they land
    const DragSource source = DragSourceTag::of(event->mimeData());
    // An outside drag without local files, such as plain text, is refused on every target that
    // gets this far.
    return source != DragSource::Outside && target != Target::Other;
}

void DropRouter::drop(Target target, QDropEvent* event, const QPoint& tabPos) {
    const QStringList files = outsideFiles(event->mimeData());
    if (!files.isEmpty()) {
        for (const QString& f : files)
            DnDForm1DnDItem(f);
        return;
    }
    const DragSource source = DragSourceTag::of(event->mimeData());
    if (target == Target::Tabs)
        PageControl1DragDrop(tabPos);
    else if (target == Target::Editor || target == Target::Surface)
        RichDragDrop(source);
}

bool DropRouter::eventFilter(QObject* watched, QEvent* event) {
    if (!isDragEvent(event->type()))
        return QObject::eventFilter(watched, event);
    auto* dropEvent = static_cast<QDropEvent*>(event);
    // Text dragged inside an editor is the editor's own business.
    if (watched->property("pelmarDropEditor").toBool() && dropEvent->source() &&
        DragSourceTag::of(dropEvent->mimeData()) == DragSource::Outside)
        return QObject::eventFilter(watched, event);
    QPoint tabPos;
    const Target target = targetOf(watched, dropEvent, &tabPos);
    if (!accepts(target, dropEvent)) {
        dropEvent->ignore();
        return true;
    }
    // The action is forced to copy, because a source told that its data was moved may delete the
    // original.
    dropEvent->setDropAction(Qt::CopyAction);
    dropEvent->accept();
    if (event->type() == QEvent::Drop)
        drop(target, dropEvent, tabPos);
    // Returning true keeps the event from the widget, so an editor does not insert the dragged
    // text as well.
    return true;
}
