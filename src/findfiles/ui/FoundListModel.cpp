/*
 * Makes the entries of the found list and gives back their paths: the shown text serves as the
 * path, and only a path with escaped bytes is also kept under kPathRole.
 */
#include "findfiles/ui/FoundListModel.h"

#include "documents/DragSource.h"
#include "platform/NativeName.h"

#include <QMimeData>

namespace {
// The path of an entry whose text is not its path (a byte of the name that is not UTF-8).
constexpr int kPathRole = Qt::UserRole + 1;
} // namespace

QStandardItem* FoundListModel::entry(const QIcon& icon, const QString& path) {
    auto* item = new QStandardItem(icon, NativeName::shown(path));
    if (NativeName::hasEscapedBytes(path))
        item->setData(path, kPathRole);
    return item;
}

QString FoundListModel::pathAt(const QModelIndex& index) {
    const QVariant kept = index.data(kPathRole);
    // An entry without the role was shown unchanged, so its text is the path.
    return kept.isValid() ? kept.toString() : index.data().toString();
}

QStringList FoundListModel::mimeTypes() const {
    return {QStringLiteral("text/plain")};
}

QMimeData* FoundListModel::mimeData(const QModelIndexList& indexes) const {
    QStringList texts;
    for (const QModelIndex& i : indexes)
        if (!i.data().toString().isEmpty())
            texts << i.data().toString();
    // With null instead of an empty object, the item view starts no drag.
    if (texts.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setText(texts.join(QLatin1Char('\n')));
    DragSourceTag::mark(data, DragSource::FoundList);
    return data;
}
