#pragma once

#include <QAbstractItemModel>
#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QVector>

#include <memory>
#include <vector>

class QFileSystemModel;

/// The desktop as the explorer tree shows it: one root standing for the desktop, holding the
/// places (the home folder, the file system root, the mapped drives, mounted volumes), each
/// with the folders and files beneath it. Every place has a file-system model of its own, which
/// lists folders in the background and watches what it has listed; this model forwards their
/// rows under the place. Items are identified by their place and path.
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
    struct Node {
        Node* parent = nullptr;
        int place = -1; ///< -1 for the desktop
        QString path;   ///< empty for the desktop and for a place itself
        /// The source index, good while the place's model has not changed its rows since.
        mutable QModelIndex source;
        mutable quint64 sourceGeneration = ~quint64(0);
    };
    struct PlaceModel {
        Place place;
        QFileSystemModel* model = nullptr;
        bool changing = false; ///< between a shown change's begin and end
        /// Counts the changes of rows, after which source indexes must be looked up again.
        quint64 generation = 0;
        /// The nodes made so far, by the source's own identity of the item.
        mutable QHash<const void*, Node*> bySource;
        QStringList removing; ///< paths of the rows being taken away
    };

    Node* nodeOf(const QModelIndex& index) const;
    Node* placeNode(int place) const;
    /// The source index an item stands for; invalid for the desktop.
    QModelIndex toSource(const Node* node) const;
    /// The item of a source index, when this model has shown it; invalid otherwise (no view
    /// can know an item it was never given).
    QModelIndex fromSource(int place, const QModelIndex& source) const;
    void connectPlace(int place);
    void forget(PlaceModel& place, const QString& path);
    void clearNodes();

    QFileIconProvider m_icons;
    std::unique_ptr<Node> m_desktop;
    std::vector<PlaceModel> m_places;
    mutable std::vector<std::unique_ptr<Node>> m_placeNodes;
    mutable std::vector<std::unique_ptr<Node>> m_ownedNodes;
};
