/*
 * Turns the selected results into plain text for dragging, one entry per line, tagged as coming
 * from the found list. Rows without text are left out; if nothing remains, there is no drag data.
 */
#include "findfiles/ui/FoundListModel.h"

#include "documents/DragSource.h"

#include <QMimeData>

QStringList FoundListModel::mimeTypes() const {
    return {QStringLiteral("text/plain")};
}

QMimeData* FoundListModel::mimeData(const QModelIndexList& indexes) const {
    QStringList texts;
    for (const QModelIndex& i : indexes)
        if (!i.data().toString().isEmpty())
            texts << i.data().toString();
    if (texts.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setText(texts.join(QLatin1Char('\n')));
    DragSourceTag::mark(data, DragSource::FoundList);
    return data;
}
