#pragma once

#include <QString>

class QMimeData;

/// Where an item dragged inside the main window comes from. The drag's data names it, so a
/// drop can tell the side lists and the tab strip apart from files dragged in from outside.
enum class DragSource { Outside, ExplorerTree, AssociatedList, FoundList, TabStrip };

namespace DragSourceTag {
QString mimeType();
void mark(QMimeData* mime, DragSource source);
/// The source a drag's data names; Outside when it names none.
DragSource of(const QMimeData* mime);
} // namespace DragSourceTag
