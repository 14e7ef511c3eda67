/*
 * Shows several folders as one tree under a desktop item, passing on the rows of one
 * QFileSystemModel per place. Indexes carry Node pointers: toSource finds the source index behind
 * a node, fromSource the node behind a source index. File nodes are made in index() when first
 * asked for and live until the next reset, while handlers set up by connectPlace repeat the
 * source's row changes here. Source indexes go stale when rows move, so each place counts its
 * changes, and a node whose count is behind looks itself up again by path.
 */
#include "views/ui/ShellTreeModel.h"

#include "documents/DragSource.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QMimeData>
#include <QStorageInfo>
#include <QUrl>

#include <utility>

namespace {
// The type is tested before the mount point, so a cifs share at /srv/data counts although its path
// says nothing, and an ext4 disk counts only below one of the three prefixes. Their closing slash
// keeps out a volume mounted at /mnt itself.
bool isRemovableOrNetwork(const QStorageInfo& volume) {
    const QString root = volume.rootPath();
    const QByteArray type = volume.fileSystemType();
    static const QByteArray networkTypes[] = {"nfs",   "nfs4",       "cifs", "smb3", "smbfs",
                                              "sshfs", "fuse.sshfs", "9p",   "afs"};
    for (const QByteArray& t : networkTypes) {
        if (type == t)
            return true;
    }
    return root.startsWith(QStringLiteral("/media/")) || root.startsWith(QStringLiteral("/mnt/")) ||
           root.startsWith(QStringLiteral("/run/media/"));
}
} // namespace

ShellTreeModel::ShellTreeModel(QObject* parent)
    : QAbstractItemModel(parent), m_desktop(std::make_unique<Node>()) {}

ShellTreeModel::~ShellTreeModel() = default;

QVector<ShellTreeModel::Place> ShellTreeModel::standardPlaces() {
    QFileIconProvider icons;
    QVector<Place> places;
    const QString home = QDir::homePath();
    places.push_back({QDir(home).dirName(), home, icons.icon(QFileIconProvider::Folder)});
    places.push_back(
        {QStringLiteral("File System"), QDir::rootPath(), icons.icon(QFileIconProvider::Computer)});
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || !isRemovableOrNetwork(volume))
            continue;
        const QString name =
            volume.displayName().isEmpty() ? volume.rootPath() : volume.displayName();
        places.push_back({name, volume.rootPath(), icons.icon(QFileIconProvider::Drive)});
    }
    return places;
}

// All of this happens inside one reset, since views hold indexes into nodes that are freed here.
// The nodes go first, while m_places still has the entries that clearNodes walks through.
void ShellTreeModel::setPlaces(const QVector<Place>& places) {
    beginResetModel();
    clearNodes();
    for (PlaceModel& p : m_places)
        delete p.model;
    m_places.clear();
    for (const Place& place : places) {
        auto* model = new QFileSystemModel(this);
        model->setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        model->setReadOnly(true);
        model->setRootPath(place.path);
        PlaceModel& added = m_places.emplace_back();
        added.place = place;
        added.model = model;
        // The handlers are given the place's number, not its address, because m_places may move
        // its entries as it grows.
        connectPlace(static_cast<int>(m_places.size()) - 1);
    }
    endResetModel();
}

// Frees every node but the desktop's, so it must run between beginResetModel and endResetModel:
// indexes given out earlier point straight at these nodes.
void ShellTreeModel::clearNodes() {
    for (PlaceModel& p : m_places) {
        p.bySource.clear();
        ++p.generation;
    }
    m_ownedNodes.clear();
    m_placeNodes.clear();
}

// Only the lookup entries go; the nodes stay in m_ownedNodes, so an index still held by a view
// does not point at freed memory. The added slash keeps siblings apart: forgetting /a/b takes
// /a/b/c along but not /a/bc.
void ShellTreeModel::forget(PlaceModel& place, const QString& path) {
    const QString inside = path + QLatin1Char('/');
    for (auto it = place.bySource.begin(); it != place.bySource.end();) {
        if (it.value()->path == path || it.value()->path.startsWith(inside))
            it = place.bySource.erase(it);
        else
            ++it;
    }
}

void ShellTreeModel::connectPlace(int place) {
    QFileSystemModel* model = m_places[place].model;
    // Rows the source adds or takes away above the place (the folders on the way to it), or
    // under items never shown, are not this model's business.
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this, place](const QModelIndex& parent, int first, int last) {
                const QModelIndex shown = fromSource(place, parent);
                // The handler that runs after the change cannot repeat this test, so the result is
                // kept for it: an end call without its begin would break the model.
                m_places[place].changing = shown.isValid();
                if (shown.isValid())
                    beginInsertRows(shown, first, last);
            });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this, place] {
        PlaceModel& p = m_places[place];
        // The count rises before endInsertRows, because views ask for rows as soon as that is
        // called and must not get cached source indexes with old row numbers.
        ++p.generation;
        if (std::exchange(p.changing, false))
            endInsertRows();
    });
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this, place](const QModelIndex& parent, int first, int last) {
                PlaceModel& p = m_places[place];
                p.removing.clear();
                // The paths are read while the rows still exist; afterwards the source can no
                // longer name them.
                for (int r = first; r <= last; ++r)
                    p.removing << p.model->filePath(p.model->index(r, 0, parent));
                const QModelIndex shown = fromSource(place, parent);
                p.changing = shown.isValid();
                if (shown.isValid())
                    beginRemoveRows(shown, first, last);
            });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this, place] {
        PlaceModel& p = m_places[place];
        ++p.generation;
        // The source frees its items: the same identity may come back for another one.
        for (const QString& path : std::as_const(p.removing))
            forget(p, path);
        p.removing.clear();
        if (std::exchange(p.changing, false))
            endRemoveRows();
    });
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this, place](const QModelIndex& from, const QModelIndex& to) {
                // The source has several columns and this model one, so both corners are moved to
                // column 0 before the lookup.
                const QModelIndex a = fromSource(place, from.siblingAtColumn(0));
                const QModelIndex b = fromSource(place, to.siblingAtColumn(0));
                if (a.isValid() && b.isValid() && a.parent() == b.parent())
                    Q_EMIT dataChanged(a, b);
            });
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
            [this] { Q_EMIT layoutAboutToBeChanged(); });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this, place] {
        ++m_places[place].generation;
        // Items keep their nodes; only their rows move.
        const QModelIndexList old = persistentIndexList();
        QModelIndexList now;
        now.reserve(old.size());
        for (const QModelIndex& i : old) {
            Node* n = nodeOf(i);
            // The desktop and the places have fixed rows of their own, so their indexes are kept
            // as they are.
            if (!n || n->path.isEmpty()) {
                now.push_back(i);
                continue;
            }
            const QModelIndex s = toSource(n);
            // A file sorted from row 5 to row 2 gets a new index with row 2 and the same node; one
            // the source cannot find any more becomes invalid.
            now.push_back(s.isValid() ? createIndex(s.row(), 0, n) : QModelIndex());
        }
        changePersistentIndexList(old, now);
        Q_EMIT layoutChanged();
    });
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        clearNodes();
        endResetModel();
    });
}

ShellTreeModel::Node* ShellTreeModel::nodeOf(const QModelIndex& index) const {
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : nullptr;
}

// Makes the nodes of all places in one go when the counts differ, as they do after clearNodes has
// emptied the list. The position in the list is the place's number and its row under the desktop.
ShellTreeModel::Node* ShellTreeModel::placeNode(int place) const {
    if (m_placeNodes.size() != m_places.size()) {
        m_placeNodes.clear();
        for (int i = 0; i < static_cast<int>(m_places.size()); ++i) {
            auto n = std::make_unique<Node>();
            n->parent = m_desktop.get();
            n->place = i;
            m_placeNodes.push_back(std::move(n));
        }
    }
    return m_placeNodes[place].get();
}

// With the node at count 2 and the place at 3, the path is looked up and the result kept; with
// both at 3 the kept index is returned. A new place node starts at the highest quint64, which
// forces the first lookup.
QModelIndex ShellTreeModel::toSource(const Node* node) const {
    if (!node || node->place < 0)
        return {};
    const PlaceModel& p = m_places[node->place];
    if (node->sourceGeneration != p.generation) {
        node->source = p.model->index(node->path.isEmpty() ? p.place.path : node->path);
        node->sourceGeneration = p.generation;
    }
    return node->source;
}

// The place's own folder is tested first: it is not in bySource, which index() fills with items
// below it, and its row here is the place's number and not the source's row.
QModelIndex ShellTreeModel::fromSource(int place, const QModelIndex& source) const {
    if (!source.isValid())
        return {};
    Node* root = placeNode(place);
    if (source == toSource(root))
        return createIndex(place, 0, root);
    Node* n = m_places[place].bySource.value(source.internalPointer());
    return n ? createIndex(source.row(), 0, n) : QModelIndex();
}

QModelIndex ShellTreeModel::desktop() const {
    return createIndex(0, 0, m_desktop.get());
}

QModelIndex ShellTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row == 0 ? desktop() : QModelIndex();
    Node* p = nodeOf(parent);
    if (p == m_desktop.get()) {
        if (row >= static_cast<int>(m_places.size()))
            return {};
        return createIndex(row, 0, placeNode(row));
    }
    const QModelIndex sourceParent = toSource(p);
    if (!sourceParent.isValid())
        return {};
    const PlaceModel& place = m_places[p->place];
    const QModelIndex child = place.model->index(row, 0, sourceParent);
    if (!child.isValid())
        return {};
    // The reference leads into the hash, so nothing may be inserted there until the new node has
    // been stored through it.
    Node*& n = place.bySource[child.internalPointer()];
    if (!n) {
        auto made = std::make_unique<Node>();
        made->parent = p;
        made->place = p->place;
        made->path = place.model->filePath(child);
        n = made.get();
        m_ownedNodes.push_back(std::move(made));
    }
    // The child was just fetched, so keeping it here spares toSource a lookup by path.
    n->source = child;
    n->sourceGeneration = place.generation;
    return createIndex(row, 0, n);
}

// A folder's row must be the one it has in the source now, so it is looked up through toSource; a
// place's row is its number.
QModelIndex ShellTreeModel::parent(const QModelIndex& child) const {
    Node* n = nodeOf(child);
    if (!n || n == m_desktop.get())
        return {};
    Node* p = n->parent;
    if (p == m_desktop.get())
        return desktop();
    if (p->path.isEmpty())
        return createIndex(p->place, 0, p);
    const QModelIndex s = toSource(p);
    return s.isValid() ? createIndex(s.row(), 0, p) : QModelIndex();
}

int ShellTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return 1;
    Node* p = nodeOf(parent);
    if (p == m_desktop.get())
        return static_cast<int>(m_places.size());
    const QModelIndex s = toSource(p);
    return s.isValid() ? m_places[p->place].model->rowCount(s) : 0;
}

int ShellTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant ShellTreeModel::data(const QModelIndex& index, int role) const {
    Node* n = nodeOf(index);
    if (!n)
        return {};
    if (n == m_desktop.get()) {
        if (role == Qt::DisplayRole)
            return QStringLiteral("Desktop");
        if (role == Qt::DecorationRole)
            return QFileIconProvider().icon(QFileIconProvider::Desktop);
        return {};
    }
    if (n->path.isEmpty()) {
        const Place& place = m_places[n->place].place;
        if (role == Qt::DisplayRole)
            return place.caption;
        if (role == Qt::DecorationRole)
            return place.icon;
        if (role == Qt::ToolTipRole)
            return place.path;
        return {};
    }
    const QModelIndex s = toSource(n);
    if (!s.isValid())
        return {};
    QFileSystemModel* model = m_places[n->place].model;
    if (role == Qt::DecorationRole) {
        // Without an icon theme the desktop gives no icon for a type: fall back to the plain
        // folder and file icons.
        const QIcon icon = model->fileIcon(s);
        if (!icon.isNull())
            return icon;
        return m_icons.icon(model->isDir(s) ? QFileIconProvider::Folder : QFileIconProvider::File);
    }
    if (role == Qt::DisplayRole)
        return model->data(s, role);
    return {};
}

Qt::ItemFlags ShellTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

// Asks the source instead of testing rowCount, which can be 0 for a folder that is not listed yet.
bool ShellTreeModel::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid())
        return true;
    Node* p = nodeOf(parent);
    if (p == m_desktop.get())
        return !m_places.empty();
    const QModelIndex s = toSource(p);
    return s.isValid() && m_places[p->place].model->hasChildren(s);
}

bool ShellTreeModel::canFetchMore(const QModelIndex& parent) const {
    Node* p = nodeOf(parent);
    if (!p || p == m_desktop.get())
        return false;
    const QModelIndex s = toSource(p);
    return s.isValid() && m_places[p->place].model->canFetchMore(s);
}

void ShellTreeModel::fetchMore(const QModelIndex& parent) {
    Node* p = nodeOf(parent);
    if (!p || p == m_desktop.get())
        return;
    const QModelIndex s = toSource(p);
    if (s.isValid())
        m_places[p->place].model->fetchMore(s);
}

QString ShellTreeModel::filePath(const QModelIndex& index) const {
    Node* n = nodeOf(index);
    if (!n || n == m_desktop.get())
        return {};
    return n->path.isEmpty() ? m_places[n->place].place.path : n->path;
}

bool ShellTreeModel::isDir(const QModelIndex& index) const {
    Node* n = nodeOf(index);
    if (!n || n == m_desktop.get())
        return false;
    const QModelIndex s = toSource(n);
    return s.isValid() && m_places[n->place].model->isDir(s);
}

// The place's model gets a new root path, but the tree keeps its shape, as items are found by path
// and not from that root.
void ShellTreeModel::reload(const QModelIndex& index) {
    Node* n = nodeOf(index);
    if (!n || n == m_desktop.get())
        return;
    // Making the folder the model's root lists it again and watches it.
    m_places[n->place].model->setRootPath(filePath(index));
}

QStringList ShellTreeModel::mimeTypes() const {
    return {QStringLiteral("text/uri-list"), QStringLiteral("text/plain"),
            DragSourceTag::mimeType()};
}

// Takes the first index alone. The desktop has an empty path, so it gives empty text and no URL;
// the caller owns the object returned.
QMimeData* ShellTreeModel::mimeData(const QModelIndexList& indexes) const {
    if (indexes.isEmpty())
        return nullptr;
    const QString path = filePath(indexes.first());
    auto* mime = new QMimeData;
    mime->setText(path);
    if (!path.isEmpty())
        mime->setUrls({QUrl::fromLocalFile(path)});
    DragSourceTag::mark(mime, DragSource::ExplorerTree);
    return mime;
}

Qt::DropActions ShellTreeModel::supportedDragActions() const {
    return Qt::CopyAction;
}
