#pragma once

#include "explorer/FolderListing.h"

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <vector>

/// A folder listed in the background, and how it differs from what was shown before.
struct FolderListed {
    quint64 ticket = 0;
    QString path;
    bool ok = false; ///< false when the folder could not be read
    std::shared_ptr<const std::vector<FolderEntry>> entries;
    std::vector<ListingRun> runs; ///< from the listing given with the request to `entries`
};

/// Lists folders on worker threads and hands each result back on the thread that owns this
/// object, through listed().
class FolderLister : public QObject {
    Q_OBJECT
public:
    explicit FolderLister(QObject* parent = nullptr);
    /// Stops the listings under way and waits for them.
    ~FolderLister() override;

    /// Lists `path` in the background; the result carries `ticket` and the runs that turn
    /// `before` (may be null: nothing shown yet) into the new listing.
    void list(quint64 ticket, const QString& path,
              std::shared_ptr<const std::vector<FolderEntry>> before);

Q_SIGNALS:
    void listed(std::shared_ptr<const FolderListed> result);

private:
    QThreadPool m_pool;
    std::shared_ptr<std::atomic<bool>> m_stop;
};
