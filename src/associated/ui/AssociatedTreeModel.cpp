/*
 * Presents an AssociatedTree to a Qt view as a read-only, one-column model. setTree flattens the
 * nested entries into m_items, and the internal id of an index is a position in that array, so
 * finding a node, parent or child is plain array access. The items point into m_tree, so the two
 * must change together, inside a model reset. Icons are built on first use and kept across resets,
 * since they depend on the roles alone.
 */
#include "associated/ui/AssociatedTreeModel.h"

#include "documents/DragSource.h"

#include "views/ui/SideListIcons.h"

#include <QFont>
#include <QMimeData>

AssociatedTreeModel::AssociatedTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

void AssociatedTreeModel::setTree(AssociatedTree tree) {
    beginResetModel();
    m_tree = std::move(tree);
    m_items.clear();
    // Top entries take the ids from 0 up, which is why index() can use 0 as the first child of the
    // invisible root.
    for (size_t i = 0; i < m_tree.size(); ++i)
        m_items.push_back({&m_tree[i], -1, int(i), 0});
    // Breadth first, so that the children of every entry stand together.
    for (size_t id = 0; id < m_items.size(); ++id) {
        // The loop's bound grows as children are appended. The node pointer is copied out first
        // because push_back may move m_items; the nodes themselves lie in m_tree and stay put.
        // With four top entries (ids 0 to 3), the first one's three counts get 4 to 6 and the
        // second one's four companions 7 to 10.
        const AssociatedNode* n = m_items[id].node;
        m_items[id].firstChild = int(m_items.size());
        for (size_t row = 0; row < n->children.size(); ++row)
            m_items.push_back({&n->children[row], int(id), int(row), 0});
    }
    endResetModel();
}

const AssociatedNode* AssociatedTreeModel::node(const QModelIndex& index) const {
    // An id beyond the present tree yields null, which data, flags and rowCount turn into an empty
    // answer.
    if (!index.isValid() || index.internalId() >= m_items.size())
        return nullptr;
    return m_items[index.internalId()].node;
}

QModelIndex AssociatedTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0 || row >= rowCount(parent))
        return {};
    // The children of one entry have consecutive ids, so the row is simply added to the first.
    // rowCount has already bounded it above.
    const int first = parent.isValid() ? m_items[parent.internalId()].firstChild : 0;
    return createIndex(row, 0, quintptr(first + row));
}

QModelIndex AssociatedTreeModel::parent(const QModelIndex& index) const {
    if (!index.isValid())
        return {};
    const int p = m_items[index.internalId()].parent;
    return p < 0 ? QModelIndex() : createIndex(m_items[p].row, 0, quintptr(p));
}

int AssociatedTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return int(m_tree.size());
    if (parent.column() != 0)
        return 0;
    const AssociatedNode* n = node(parent);
    return n ? int(n->children.size()) : 0;
}

int AssociatedTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QIcon AssociatedTreeModel::iconFor(const AssociatedNode& n) const {
    const int normal = int(n.icon);
    const int selected = n.selectedIcon ? int(*n.selectedIcon) : normal;
    // Packs both slots into one key: Initial shown as Marked when selected gives 1 * 100 + 5 =
    // 105, plain Initial gives 101. Keys stay distinct as long as the slots are below 100.
    const int key = normal * 100 + selected;
    if (auto it = m_icons.constFind(key); it != m_icons.constEnd())
        return *it;
    QIcon icon = SideListIcons::icon(normal);
    // An entry that changes its picture when selected needs an icon with separate Normal and
    // Selected pixmaps, so one is put together here in three sizes.
    if (selected != normal) {
        icon = QIcon();
        for (int size : {16, 24, 32}) {
            icon.addPixmap(SideListIcons::pixmap(normal, size), QIcon::Normal);
            icon.addPixmap(SideListIcons::pixmap(selected, size), QIcon::Selected);
        }
    }
    m_icons.insert(key, icon);
    return icon;
}

QVariant AssociatedTreeModel::data(const QModelIndex& index, int role) const {
    const AssociatedNode* n = node(index);
    if (!n)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: // the whole text, where the list shows it cut
        return n->text;
    case Qt::DecorationRole:
        return iconFor(*n);
    case Qt::FontRole:
        if (n->bold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags AssociatedTreeModel::flags(const QModelIndex& index) const {
    const AssociatedNode* n = node(index);
    if (!n)
        return Qt::NoItemFlags;
    // Only a file's row is a drag source: a title, group or count dropped on the editor would
    // be taken for a file name.
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return isFileEntry(*n) ? flags | Qt::ItemIsDragEnabled : flags;
}

QStringList AssociatedTreeModel::mimeTypes() const {
    return {QStringLiteral("text/plain")};
}

// Only the first index is carried, which suits the single selection of the list. On a null result
// the view starts no drag; otherwise the caller owns the returned object.
QMimeData* AssociatedTreeModel::mimeData(const QModelIndexList& indexes) const {
    const AssociatedNode* n = indexes.isEmpty() ? nullptr : node(indexes.first());
    if (!n || !isFileEntry(*n))
        return nullptr;
    auto* mime = new QMimeData;
    mime->setText(n->text);
    DragSourceTag::mark(mime, DragSource::AssociatedList);
    return mime;
}

// Copy is the only action offered, so a drop does not ask the model to remove the row.
Qt::DropActions AssociatedTreeModel::supportedDragActions() const {
    return Qt::CopyAction;
}
