#pragma once

#include "associated/AssociatedNode.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>

#include <vector>

/// The associated files tree as an item model: read-only, every entry draggable with its
/// text as the payload.
class AssociatedTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit AssociatedTreeModel(QObject* parent = nullptr);

    /// Replaces the whole tree in one step.
    void setTree(AssociatedTree tree);
    const AssociatedTree& tree() const { return m_tree; }
    const AssociatedNode* node(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;

private:
    struct Item {
        const AssociatedNode* node;
        int parent;     ///< flat id of the parent, -1 at the top
        int row;        ///< row under the parent
        int firstChild; ///< flat id of the first child; the children follow one another
    };
    QIcon iconFor(const AssociatedNode& node) const;

    AssociatedTree m_tree;
    std::vector<Item> m_items;
    mutable QHash<int, QIcon> m_icons;
};
