#pragma once

#include "explorer/FolderLister.h"

#include <QAbstractItemModel>
#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QVector>

#include <climits>
#include <memory>
#include <vector>

class QFileSystemWatcher;
class QTimer;

/// The desktop as the explorer tree shows it: one root standing for the desktop, holding the
/// places (the home folder, the file system root, the mapped drives, mounted volumes), each
/// with the folders and files beneath it. Folders are listed in the background and their rows
/// put in a chunk at a time; a folder whose rows are shown is watched, and on a change only
/// that folder is listed again and only the rows that differ are taken away or put in.
class ShellTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    struct Place {
        QString caption;
        QString path;
        QIcon icon;
    };

    explicit ShellTreeModel(QObject* parent = nullptr);
    ~ShellTreeModel() override;

    /// Replaces the places under the desktop.
    void setPlaces(const QVector<Place>& places);
    /// The home folder, the file system root, and the mounted removable and network volumes.
    static QVector<Place> standardPlaces();

    QModelIndex desktop() const;
    /// The full file-system path of an item; empty for the desktop.
    QString filePath(const QModelIndex& index) const;
    bool isDir(const QModelIndex& index) const;
    /// Lists the item's folder again from the file system.
    void reload(const QModelIndex& index);
    /// The view shows or hides the folder's rows: a shown folder is listed (again, when it
    /// was hidden) and watched, with the shown folders beneath it; a hidden one is not.
    void setExpanded(const QModelIndex& index, bool expanded);
    /// The most rows put in or taken away in one turn of the event loop.
    static constexpr int kRowsPerTurn = 5000;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;

private:
    struct Folder;
    struct Node {
        Node* parent = nullptr;
        int place = -1; ///< -1 for the desktop
        int row = 0;    ///< good once the parent's rows are numbered (see rowOf)
        bool dir = false;
        QString name;                   ///< empty for the desktop and for a place itself
        std::unique_ptr<Folder> folder; ///< once the folder is listed
    };
    struct Folder {
        QString path;
        std::vector<std::unique_ptr<Node>> children;
        /// The rows from this one on are to be numbered again.
        mutable int renumberFrom = INT_MAX;
        /// What the rows show once the listing being put in is done.
        std::shared_ptr<const std::vector<FolderEntry>> shown;
        quint64 ticket = 0; ///< the listing in flight or being put in; 0 when none
        bool again = false; ///< the folder changed meanwhile: list it once more afterwards
        bool expanded = false;
        bool watched = false;
        std::shared_ptr<const FolderListed> applying;
        size_t nextRun = 0;
        int runDone = 0; ///< rows of the next run already done
    };

    Node* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(const Node* node) const;
    int rowOf(const Node* node) const;
    QString pathOf(const Node* node) const;
    bool isShown(const Node* node) const;
    Folder& folderOf(Node* node);
    void list(Node* node);
    void listed(const std::shared_ptr<const FolderListed>& result);
    void applyPending();
    /// Puts in or takes away at most `budget` rows of the node's listing; false when rows
    /// remain.
    bool apply(Node* node, int& budget);
    /// Watches the folder and the expanded ones beneath it when shown, none of them when not.
    void updateWatching(Node* node, bool shown);
    void watch(Folder& folder, bool on);
    /// Forgets the listed folders at and under a node that goes away.
    void forget(Node* node);
    void clearNodes();
    void folderChanged(const QString& path);
    QIcon iconOf(const Node* node) const;

    QFileIconProvider m_icons;
    std::unique_ptr<Node> m_desktop;
    QVector<Place> m_places;
    std::vector<std::unique_ptr<Node>> m_placeNodes;
    FolderLister* m_lister = nullptr;
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_applyTimer = nullptr;
    QHash<QString, int> m_watchCount;
    QMultiHash<QString, Node*> m_byPath; ///< the listed folders
    QHash<quint64, Node*> m_byTicket;
    std::vector<Node*> m_applying;
    quint64 m_nextTicket = 0;
    mutable QHash<QString, QIcon> m_iconCache;
    mutable QIcon m_desktopIcon;
    mutable QIcon m_plainFileIcon;
};
