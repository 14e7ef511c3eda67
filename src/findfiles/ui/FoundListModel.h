#pragma once

#include <QStandardItemModel>

/// The results of find in files: one top-level entry per found path. Entries dragged from
/// the list carry their texts as plain text, one a line.
class FoundListModel : public QStandardItemModel {
    Q_OBJECT
public:
    using QStandardItemModel::QStandardItemModel;

    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
};
