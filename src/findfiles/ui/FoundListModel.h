#pragma once

#include <QStandardItemModel>

/// The results of find in files: one top-level entry per found path. Entries dragged from
/// the list carry their texts as plain text, one a line.
class FoundListModel : public QStandardItemModel {
    Q_OBJECT
public:
    using QStandardItemModel::QStandardItemModel;

    /// An entry of the path, shown as the user can read it (NativeName::shown).
    static QStandardItem* entry(const QIcon& icon, const QString& path);
    /// The path an entry stands for.
    static QString pathAt(const QModelIndex& index);

    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
};
