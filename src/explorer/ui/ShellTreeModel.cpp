/*
 * Serves a tree view from nodes that gain a Folder when they are first listed. A request goes out
 * through list() under a ticket and comes back to listed(); applyPending() then turns its runs of
 * removed and inserted rows into model signals, a bounded number per turn. Expanding and
 * collapsing decide which folders are watched, and a change reported by the watcher leads back to
 * list(). Nodes below the places are owned by their parent's Folder, while the path, ticket and
 * applying tables hold plain pointers, so a node has to leave those tables before it is destroyed.
 */
#include "explorer/ui/ShellTreeModel.h"

#include "documents/DragSource.h"
#include "platform/NativeName.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMimeData>
#include <QStorageInfo>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {
// The type has to match exactly, so nfs and nfs4 are separate entries. A volume of another type
// still counts when it is mounted below one of the three directories: /mnt/disk passes the path
// test, /mnt itself does not.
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
    : QAbstractItemModel(parent), m_desktop(std::make_unique<Node>()),
      m_lister(new FolderLister(this)), m_watcher(new QFileSystemWatcher(this)),
      m_applyTimer(new QTimer(this)) {
    m_applyTimer->setSingleShot(true);
    // With a zero interval the next chunk waits for a later turn of the event loop, which lets
    // painting and input run in between.
    m_applyTimer->setInterval(0);
    connect(m_applyTimer, &QTimer::timeout, this, &ShellTreeModel::applyPending);
    connect(m_lister, &FolderLister::listed, this, &ShellTreeModel::listed);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &ShellTreeModel::folderChanged);
}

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

void ShellTreeModel::setPlaces(const QVector<Place>& places) {
    beginResetModel();
    clearNodes();
    m_places = places;
    for (int i = 0; i < m_places.size(); ++i) {
        auto n = std::make_unique<Node>();
        n->parent = m_desktop.get();
        n->place = i;
        // This number stays good for as long as the place exists: rowOf() renumbers only under a
        // parent with a Folder, and the desktop has none.
        n->row = i;
        n->dir = true;
        m_placeNodes.push_back(std::move(n));
    }
    endResetModel();
    // The places are listed at once, as their items are counted before they are expanded.
    for (const auto& n : m_placeNodes) {
        // list() creates the Folder that the next statement dereferences, so it has to come first.
        list(n.get());
        watch(*n->folder, true);
    }
}

// Drops the tables of plain pointers before the nodes they point to. Listings still in flight are
// not cancelled; their tickets are simply gone from m_byTicket, so listed() ignores the late
// results. m_nextTicket is not reset, as an old result could then match a new folder.
void ShellTreeModel::clearNodes() {
    if (const QStringList watched = m_watcher->directories(); !watched.isEmpty())
        m_watcher->removePaths(watched);
    m_watchCount.clear();
    m_byPath.clear();
    m_byTicket.clear();
    m_applying.clear();
    m_placeNodes.clear();
}

ShellTreeModel::Node* ShellTreeModel::nodeOf(const QModelIndex& index) const {
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : nullptr;
}

// Rows are renumbered on demand, so a listing applied in many runs does not renumber the folder
// after each one. If three rows go in at row 10 of a folder with 100, renumberFrom becomes 10 and
// the next call here renumbers rows 10 to 102 in one pass. Node::row must not be read directly for
// a node inside a folder.
int ShellTreeModel::rowOf(const Node* node) const {
    const Node* p = node->parent;
    if (p && p->folder && p->folder->renumberFrom != INT_MAX) {
        const Folder& f = *p->folder;
        for (size_t r = size_t(f.renumberFrom); r < f.children.size(); ++r)
            f.children[r]->row = int(r);
        f.renumberFrom = INT_MAX;
    }
    return node->row;
}

QModelIndex ShellTreeModel::indexOf(const Node* node) const {
    if (node == m_desktop.get())
        return desktop();
    return createIndex(rowOf(node), 0, const_cast<Node*>(node));
}

// A listed folder answers from its stored path. Any other node below a place has a listed parent,
// since children live in a Folder, so the recursion goes one level up at most.
QString ShellTreeModel::pathOf(const Node* node) const {
    if (node == m_desktop.get())
        return {};
    if (node->folder)
        return node->folder->path;
    if (node->name.isEmpty())
        return m_places[node->place].path;
    const QString& parent = pathOf(node->parent);
    // The root already ends in a slash: "/" and "etc" give "/etc", while "/home" and "ann" need
    // one put between them.
    return parent.endsWith(QLatin1Char('/')) ? parent + node->name
                                             : parent + QLatin1Char('/') + node->name;
}

// Tells whether the rows beneath the node are shown, so the node itself must be expanded as well
// as its ancestors. For the desktop the loop does not run and the answer is true.
bool ShellTreeModel::isShown(const Node* node) const {
    for (const Node* n = node; n && n != m_desktop.get(); n = n->parent) {
        if (!n->folder || !n->folder->expanded)
            return false;
    }
    return true;
}

ShellTreeModel::Folder& ShellTreeModel::folderOf(Node* node) {
    if (!node->folder) {
        auto f = std::make_unique<Folder>();
        // The path is worked out while node->folder is still null; with the Folder attached,
        // pathOf() would return its empty path.
        f->path = pathOf(node);
        m_byPath.insert(f->path, node);
        node->folder = std::move(f);
    }
    return *node->folder;
}

// A folder has at most one listing at a time. A request made while one is in flight or half
// applied only sets again, however often it is repeated, and applyPending() starts a single
// further listing. This keeps f.shown, which is handed to the lister, in step with the rows in
// children.
void ShellTreeModel::list(Node* node) {
    Folder& f = folderOf(node);
    if (f.ticket) {
        f.again = true;
        return;
    }
    // Counting up before use makes the first ticket 1, which leaves 0 to mean that no listing is
    // under way.
    f.ticket = ++m_nextTicket;
    m_byTicket.insert(f.ticket, node);
    m_lister->list(f.ticket, f.path, f.shown);
}

void ShellTreeModel::listed(const std::shared_ptr<const FolderListed>& result) {
    Node* node = m_byTicket.value(result->ticket);
    if (!node)
        return; // the folder went away meanwhile
    Folder& f = *node->folder;
    f.applying = result;
    f.nextRun = 0;
    f.runDone = 0;
    m_applying.push_back(node);
    applyPending();
}

// The budget is shared by the waiting folders, taken in order of arrival. A folder that does not
// finish stays at the front and resumes from nextRun and runDone on the next turn.
void ShellTreeModel::applyPending() {
    int budget = kRowsPerTurn;
    while (!m_applying.empty() && budget > 0) {
        Node* node = m_applying.front();
        if (!apply(node, budget))
            break;
        m_applying.erase(m_applying.begin());
        Folder& f = *node->folder;
        // The finished listing becomes the base for the next one. This and the clearing of the
        // ticket must precede list() below, which would otherwise only set again and send nothing.
        f.shown = f.applying->entries;
        f.applying.reset();
        m_byTicket.remove(f.ticket);
        f.ticket = 0;
        if (std::exchange(f.again, false))
            list(node);
    }
    if (!m_applying.empty())
        m_applyTimer->start();
}

bool ShellTreeModel::apply(Node* node, int& budget) {
    Folder& f = *node->folder;
    const FolderListed& result = *f.applying;
    const QModelIndex parent = indexOf(node);
    while (f.nextRun < result.runs.size()) {
        if (budget <= 0)
            return false;
        const ListingRun& run = result.runs[f.nextRun];
        const int n = std::min(run.count - f.runDone, budget);
        // With a run of 8000 rows at row 10 and a budget of 5000, a removal first takes rows 3010
        // to 8009 and on the next turn rows 10 to 3009. An insertion fills rows 10 to 5009 first,
        // then 5010 to 8009.
        if (run.kind == ListingRun::Remove) {
            // From the end of the run, so that its first row stays where it is.
            const int first = run.row + run.count - f.runDone - n;
            beginRemoveRows(parent, first, first + n - 1);
            std::vector<std::unique_ptr<Node>> gone(
                std::make_move_iterator(f.children.begin() + first),
                std::make_move_iterator(f.children.begin() + first + n));
            f.children.erase(f.children.begin() + first, f.children.begin() + first + n);
            f.renumberFrom = std::min(f.renumberFrom, first);
            // The nodes are still alive in gone here, so their watches, paths and tickets can be
            // released before they are destroyed at the end of the block.
            for (const auto& g : gone)
                forget(g.get());
            endRemoveRows();
        } else {
            const int first = run.row + f.runDone;
            beginInsertRows(parent, first, first + n - 1);
            std::vector<std::unique_ptr<Node>> made;
            made.reserve(n);
            for (int i = 0; i < n; ++i) {
                // The row doubles as the index into the new entries, so an insert run's rows are
                // positions in the finished listing.
                const FolderEntry& e = (*result.entries)[first + i];
                auto c = std::make_unique<Node>();
                c->parent = node;
                c->place = node->place;
                c->dir = e.dir;
                c->name = e.name;
                made.push_back(std::move(c));
            }
            f.children.insert(f.children.begin() + first, std::make_move_iterator(made.begin()),
                              std::make_move_iterator(made.end()));
            f.renumberFrom = std::min(f.renumberFrom, first);
            endInsertRows();
        }
        budget -= n;
        f.runDone += n;
        if (f.runDone == run.count) {
            ++f.nextRun;
            f.runDone = 0;
        }
    }
    return true;
}

// Goes through collapsed folders too, as they keep their children. Removing the node from
// m_applying matters when its own listing is waiting behind that of the parent which just dropped
// it.
void ShellTreeModel::forget(Node* node) {
    if (!node->folder)
        return;
    Folder& f = *node->folder;
    for (const auto& c : f.children)
        forget(c.get());
    watch(f, false);
    // Removes this pair alone: the same path can be listed under two places, as the home folder
    // can also be reached through the file system root.
    m_byPath.remove(f.path, node);
    if (f.ticket)
        m_byTicket.remove(f.ticket);
    std::erase(m_applying, node);
}

// Counts the nodes that watch a path, because the watcher holds each path once. With the home
// folder shown in two places the count is 2, and collapsing one leaves the watch in place for the
// other. The early return keeps a node from being counted twice.
void ShellTreeModel::watch(Folder& folder, bool on) {
    if (folder.watched == on)
        return;
    folder.watched = on;
    int& count = m_watchCount[folder.path];
    if (on && count++ == 0)
        m_watcher->addPath(folder.path);
    if (!on && --count == 0) {
        m_watcher->removePath(folder.path);
        m_watchCount.remove(folder.path);
    }
}

// Here shown refers to the node's own row, not to the rows beneath it. The walk continues under a
// collapsed folder so that expanded folders inside it lose their watches; their expanded flags
// stay, and showing them again lists and watches them anew.
void ShellTreeModel::updateWatching(Node* node, bool shown) {
    if (!node->folder)
        return;
    Folder& f = *node->folder;
    const bool rowsShown = shown && f.expanded;
    // A place stays listed and watched: the status strip counts its items when selected.
    const bool watched = rowsShown || node->parent == m_desktop.get();
    if (watched && !f.watched)
        list(node); // it may have changed while it was not watched
    watch(f, watched);
    for (const auto& c : f.children)
        updateWatching(c.get(), rowsShown);
}

void ShellTreeModel::folderChanged(const QString& path) {
    const QList<Node*> nodes = m_byPath.values(path);
    for (Node* n : nodes) {
        // Nodes at this path that are not watched can be skipped, since updateWatching() lists
        // them again when they are next shown.
        if (n->folder->watched)
            list(n);
    }
}

void ShellTreeModel::setExpanded(const QModelIndex& index, bool expanded) {
    Node* n = nodeOf(index);
    if (!n || n == m_desktop.get() || !n->dir)
        return;
    if (!n->folder) {
        if (!expanded)
            return;
        Folder& f = folderOf(n);
        f.expanded = true;
        list(n);
        // Needs expanded set beforehand, as isShown() tests the node itself too. Under a collapsed
        // ancestor the folder is listed but not watched.
        watch(f, isShown(n));
        return;
    }
    Folder& f = *n->folder;
    if (f.expanded == expanded)
        return;
    f.expanded = expanded;
    updateWatching(n, isShown(n->parent));
}

QModelIndex ShellTreeModel::desktop() const {
    return createIndex(0, 0, m_desktop.get());
}

QModelIndex ShellTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return {};
    // The view's invisible root is the invalid index, and its single row is the desktop.
    if (!parent.isValid())
        return row == 0 ? desktop() : QModelIndex();
    Node* p = nodeOf(parent);
    if (p == m_desktop.get()) {
        if (row >= static_cast<int>(m_placeNodes.size()))
            return {};
        return createIndex(row, 0, m_placeNodes[row].get());
    }
    if (!p->folder || row >= static_cast<int>(p->folder->children.size()))
        return {};
    return createIndex(row, 0, p->folder->children[row].get());
}

QModelIndex ShellTreeModel::parent(const QModelIndex& child) const {
    Node* n = nodeOf(child);
    if (!n || n == m_desktop.get())
        return {};
    return indexOf(n->parent);
}

// A folder not listed yet reports 0 rows, although hasChildren() is true for it.
int ShellTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return 1;
    Node* p = nodeOf(parent);
    if (p == m_desktop.get())
        return static_cast<int>(m_placeNodes.size());
    return p->folder ? static_cast<int>(p->folder->children.size()) : 0;
}

int ShellTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QIcon ShellTreeModel::iconOf(const Node* node) const {
    // One icon for all folders, one per file suffix and one for files without, each made
    // when a row of its kind is first painted.
    const qsizetype dot = node->name.lastIndexOf(QLatin1Char('.'));
    if (!node->dir && dot < 0) {
        if (m_plainFileIcon.isNull())
            m_plainFileIcon = m_icons.icon(QFileIconProvider::File);
        return m_plainFileIcon;
    }
    // Folder and suffix keys cannot clash, as a suffix keeps its dot: "Photo.JPG" gives ".jpg",
    // and "a.tar.gz" gives ".gz". The first item of a kind supplies the icon for the rest.
    const QString key = node->dir ? QStringLiteral("/") : node->name.mid(dot).toLower();
    auto it = m_iconCache.constFind(key);
    if (it != m_iconCache.cend())
        return *it;
    QIcon icon = m_icons.icon(QFileInfo(pathOf(node)));
    // Without an icon theme the desktop gives no icon for a type: fall back to the plain
    // folder and file icons.
    if (icon.isNull())
        icon = m_icons.icon(node->dir ? QFileIconProvider::Folder : QFileIconProvider::File);
    m_iconCache.insert(key, icon);
    return icon;
}

QVariant ShellTreeModel::data(const QModelIndex& index, int role) const {
    Node* n = nodeOf(index);
    if (!n)
        return {};
    if (n == m_desktop.get()) {
        if (role == Qt::DisplayRole)
            return QStringLiteral("Desktop");
        if (role == Qt::DecorationRole) {
            if (m_desktopIcon.isNull())
                m_desktopIcon = m_icons.icon(QFileIconProvider::Desktop);
            return m_desktopIcon;
        }
        return {};
    }
    // An empty name marks a place, whose caption, icon and path come from m_places.
    if (n->name.isEmpty()) {
        const Place& place = m_places[n->place];
        if (role == Qt::DisplayRole)
            return place.caption;
        if (role == Qt::DecorationRole)
            return place.icon;
        if (role == Qt::ToolTipRole)
            return place.path;
        return {};
    }
    if (role == Qt::DecorationRole)
        return iconOf(n);
    if (role == Qt::DisplayRole)
        return NativeName::shown(n->name);
    if (role == Qt::ToolTipRole)
        return NativeName::shown(QDir::toNativeSeparators(filePath(index)));
    return {};
}

Qt::ItemFlags ShellTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

bool ShellTreeModel::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid())
        return true;
    Node* p = nodeOf(parent);
    if (p == m_desktop.get())
        return !m_placeNodes.empty();
    // True for every folder, even an empty or unlisted one, so that the view offers to expand it
    // before its contents are known.
    return p->dir;
}

// True only until the folder is first listed; later changes arrive through the watcher or
// reload().
bool ShellTreeModel::canFetchMore(const QModelIndex& parent) const {
    Node* p = nodeOf(parent);
    return p && p != m_desktop.get() && p->dir && !p->folder;
}

void ShellTreeModel::fetchMore(const QModelIndex& parent) {
    if (canFetchMore(parent))
        setExpanded(parent, true);
}

QString ShellTreeModel::filePath(const QModelIndex& index) const {
    Node* n = nodeOf(index);
    return n ? pathOf(n) : QString();
}

bool ShellTreeModel::isDir(const QModelIndex& index) const {
    Node* n = nodeOf(index);
    return n && n != m_desktop.get() && n->dir;
}

// Also works on a folder that was never expanded: its rows are fetched, but it stays marked as
// collapsed and unwatched.
void ShellTreeModel::reload(const QModelIndex& index) {
    Node* n = nodeOf(index);
    if (!n || n == m_desktop.get() || !n->dir)
        return;
    list(n);
}

QStringList ShellTreeModel::mimeTypes() const {
    return {QStringLiteral("text/uri-list"), QStringLiteral("text/plain"),
            DragSourceTag::mimeType()};
}

// Carries the first index only, and the caller owns the result. The desktop has an empty path, so
// it yields empty text and no URL.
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
