#include "explorer/FolderListing.h"

#include "platform/DirectoryReader.h"
#include "platform/NativeName.h"

#include <QCollator>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <numeric>

namespace {
struct Key {
    QString name;
    bool dir;
    bool operator==(const Key&) const = default;
};
size_t qHash(const Key& k, size_t seed = 0) {
    return ::qHash(k.name, seed) ^ size_t(k.dir);
}
} // namespace

std::vector<FolderEntry> FolderListing::read(const QString& folder, bool* ok,
                                             const std::atomic<bool>* stop) {
    std::vector<FolderEntry> entries;
    auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
    bool readable = false;
#ifdef Q_OS_UNIX
    DirectoryReader reader(folder);
    readable = reader.isOpen();
    reader.forEach([&](const char* name, DirectoryReader::Kind kind) {
        if (stopped())
            return false;
        const bool isDir =
            kind == DirectoryReader::Kind::Folder ||
            ((kind == DirectoryReader::Kind::Link || kind == DirectoryReader::Kind::Unknown) &&
             reader.leadsToFolder(name));
        entries.push_back({NativeName::decode(QByteArrayView(name)), isDir});
        return true;
    });
#else
    if (QFileInfo(folder).isDir()) {
        readable = true;
        QDirIterator it(folder,
                        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        while (it.hasNext() && !stopped()) {
            it.next();
            entries.push_back({it.fileName(), it.fileInfo().isDir()});
        }
    }
#endif
    if (ok)
        *ok = readable;
    sort(entries);
    return entries;
}

void FolderListing::sort(std::vector<FolderEntry>& entries) {
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A key per name, made once: comparing keys is far cheaper than comparing names. The C
    // locale's keys would keep the case, while its comparison folds it.
    const bool plain = collator.locale().language() == QLocale::C;
    std::vector<QCollatorSortKey> keys;
    std::vector<QString> folded;
    if (plain)
        folded.reserve(entries.size());
    else
        keys.reserve(entries.size());
    for (const FolderEntry& e : entries) {
        if (plain)
            folded.push_back(e.name.toCaseFolded());
        else
            keys.push_back(collator.sortKey(e.name));
    }
    std::vector<int> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const FolderEntry& l = entries[a];
        const FolderEntry& r = entries[b];
        if (l.dir != r.dir)
            return l.dir;
        if (const int c = plain ? folded[a].compare(folded[b]) : keys[a].compare(keys[b]); c != 0)
            return c < 0;
        return l.name < r.name;
    });
    std::vector<FolderEntry> sorted;
    sorted.reserve(entries.size());
    for (int i : order)
        sorted.push_back(std::move(entries[i]));
    entries = std::move(sorted);
}

std::vector<ListingRun> FolderListing::diff(const std::vector<FolderEntry>& before,
                                            const std::vector<FolderEntry>& after) {
    const int oldSize = int(before.size());
    const int newSize = int(after.size());
    QHash<Key, int> inBefore;
    inBefore.reserve(oldSize);
    for (int i = 0; i < oldSize; ++i)
        inBefore.insert({before[i].name, before[i].dir}, i);
    std::vector<char> kept(oldSize, 0);
    std::vector<char> added(newSize, 1);
    int lastKept = -1;
    bool sameOrder = true;
    for (int j = 0; j < newSize; ++j) {
        const auto it = inBefore.constFind({after[j].name, after[j].dir});
        if (it == inBefore.cend())
            continue;
        added[j] = 0;
        kept[*it] = 1;
        // The entries both hold must come in the same order, or the runs would not give
        // `after`.
        sameOrder = sameOrder && *it > lastKept;
        lastKept = *it;
    }
    if (!sameOrder) {
        std::fill(kept.begin(), kept.end(), 0);
        std::fill(added.begin(), added.end(), 1);
    }
    std::vector<ListingRun> runs;
    for (int i = oldSize - 1; i >= 0;) {
        if (kept[i]) {
            --i;
            continue;
        }
        int first = i;
        while (first > 0 && !kept[first - 1])
            --first;
        runs.push_back({ListingRun::Remove, first, i - first + 1});
        i = first - 1;
    }
    for (int j = 0; j < newSize;) {
        if (!added[j]) {
            ++j;
            continue;
        }
        int end = j;
        while (end < newSize && added[end])
            ++end;
        runs.push_back({ListingRun::Insert, j, end - j});
        j = end;
    }
    return runs;
}
