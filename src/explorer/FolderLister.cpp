#include "explorer/FolderLister.h"

FolderLister::FolderLister(QObject* parent)
    : QObject(parent), m_stop(std::make_shared<std::atomic<bool>>(false)) {
    m_pool.setMaxThreadCount(2);
    m_pool.setExpiryTimeout(5000);
}

FolderLister::~FolderLister() {
    m_stop->store(true);
    m_pool.clear();
    m_pool.waitForDone();
}

void FolderLister::list(quint64 ticket, const QString& path,
                        std::shared_ptr<const std::vector<FolderEntry>> before) {
    m_pool.start([this, ticket, path, before = std::move(before), stop = m_stop] {
        auto result = std::make_shared<FolderListed>();
        result->ticket = ticket;
        result->path = path;
        auto entries = std::make_shared<std::vector<FolderEntry>>(
            FolderListing::read(path, &result->ok, stop.get()));
        if (stop->load())
            return;
        result->runs = FolderListing::diff(before ? *before : std::vector<FolderEntry>{}, *entries);
        result->entries = std::move(entries);
        // This object outlives the worker (its destructor waits), and a call queued to it is
        // dropped with it.
        QMetaObject::invokeMethod(
            this,
            [this, result = std::shared_ptr<const FolderListed>(std::move(result))] {
                Q_EMIT listed(result);
            },
            Qt::QueuedConnection);
    });
}
