/*
 * Ties each drag source inside the window to a fixed tag, carried in the drag's data under a
 * format of its own. One table serves both directions, so a tag written by mark() is read back by
 * of() as the same source.
 */
#include "documents/DragSource.h"

#include <QMimeData>

namespace {
struct Name {
    DragSource source;
    const char* text;
};
constexpr Name kNames[] = {{DragSource::ExplorerTree, "FileShellTree1"},
                           {DragSource::AssociatedList, "FileList1"},
                           {DragSource::FoundList, "FoundList"},
                           {DragSource::TabStrip, "PageControl1"}};
} // namespace

QString DragSourceTag::mimeType() {
    return QStringLiteral("application/x-pelmar-drag-source");
}

// Outside has no row in the table, so marking with it adds nothing.
void DragSourceTag::mark(QMimeData* mime, DragSource source) {
    for (const Name& n : kNames) {
        if (n.source == source)
            mime->setData(mimeType(), QByteArray(n.text));
    }
}

DragSource DragSourceTag::of(const QMimeData* mime) {
    if (!mime || !mime->hasFormat(mimeType()))
        return DragSource::Outside;
    const QByteArray tag = mime->data(mimeType());
    for (const Name& n : kNames) {
        if (tag == n.text)
            return n.source;
    }
    return DragSource::Outside;
}
