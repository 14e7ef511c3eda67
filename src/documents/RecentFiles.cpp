/*
 * Keeps the list of recently used paths and turns a path into a menu caption that fits a given
 * pixel width. Changes are worked out in a separate list and handed to setEntries, which swaps it
 * in and calls the handler only if the list differs. What counts as the same document is left to
 * FileIdentity, mostly through indexOf. The caption functions are static and work from their
 * arguments alone.
 */
#include "documents/RecentFiles.h"

#include "platform/FileIdentity.h"
#include "settings/SettingsStore.h"

namespace {

bool isSeparator(QChar c) {
    return c == u'\\' || c == u'/';
}

// Length of the part of a path the shortening keeps: "C:\", "\\server\share\", "/", "\" or "C:".
qsizetype rootLength(const QString& path) {
    // i grows past each part of the root. "C:\a\b.txt" gives 2 for the drive and 3 with its
    // separator; "\\server\share\x" gives 2, 8, 9, 14 and finally 15.
    qsizetype i = 0;
    if (path.size() >= 2 && path[1] == u':' && path[0].isLetter())
        i = 2;
    else if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        i = 2;
        for (int part = 0; part < 2 && i < path.size(); ++part) {
            while (i < path.size() && !isSeparator(path[i]))
                ++i;
            // Skips only the separator after the server. The one after the share is left to the
            // common step below, which serves drives and single slashes too.
            if (part == 0 && i < path.size())
                ++i;
        }
    }
    if (i < path.size() && isSeparator(path[i]))
        ++i;
    return i;
}

} // namespace

int RecentFiles::indexOf(const QString& path) const {
    for (int i = 0; i < count(); ++i) {
        if (FileIdentity::sameDocument(m_entries[i], path))
            return i;
    }
    return -1;
}

void RecentFiles::add(const QString& path) {
    QStringList entries = m_entries;
    const int at = indexOf(path);
    if (at >= 0)
        entries.removeAt(at);
    entries.prepend(path);
    while (entries.size() > MaxEntries)
        entries.removeLast();
    setEntries(std::move(entries));
}

void RecentFiles::replace(const QString& oldPath, const QString& newPath) {
    const int at = indexOf(oldPath);
    if (at < 0)
        return;
    QStringList entries = m_entries;
    entries[at] = newPath;
    // The new name may be listed already; the list keeps one entry per file.
    for (int i = int(entries.size()) - 1; i >= 0; --i) {
        // Walking down from the end keeps the indexes still to visit valid after a removal. A
        // removal before `at` shifts the new entry down, but never to an index still to be
        // visited.
        if (i != at && FileIdentity::sameDocument(entries[i], newPath))
            entries.removeAt(i);
    }
    setEntries(std::move(entries));
}

void RecentFiles::clear() {
    setEntries({});
}

void RecentFiles::load(const SettingsStore& store) {
    // Filled apart from the current list, so indexOf compares only with the paths accepted so far
    // and the handler runs once at most.
    RecentFiles loaded;
    const SettingsStore::Values values = store.ListSection(QString::fromLatin1(Section));
    for (const auto& value : values) {
        const QString& path = value.second;
        if (path.isEmpty() || loaded.indexOf(path) >= 0)
            continue;
        loaded.m_entries.append(path);
        if (loaded.count() == MaxEntries)
            break;
    }
    setEntries(std::move(loaded.m_entries));
}

void RecentFiles::save(SettingsStore& store) const {
    const QString section = QString::fromLatin1(Section);
    // Lives to the end of the function, so the delete and the writes share one batch. Without the
    // delete, a shorter list would leave old F entries behind.
    SettingsBatch batch(store);
    store.DeleteSection(section);
    for (int i = 0; i < count(); ++i)
        store.WriteText(section, QStringLiteral("F%1").arg(i), m_entries[i]);
}

void RecentFiles::setEntries(QStringList entries) {
    // Compares the exact text, so a new spelling of a listed path still counts as a change.
    if (entries == m_entries)
        return;
    m_entries = std::move(entries);
    if (m_changed)
        m_changed();
}

QString RecentFiles::menuCaption(int position, const QString& path, int maxWidth,
                                 const TextWidth& width) {
    QString shown = shortenPath(path, maxWidth, width);
    shown.replace(u'&', QStringLiteral("&&"));
    // The path goes in last, so a "%1" inside it is not taken for a place marker.
    return QStringLiteral("&%1 %2").arg(position + 1).arg(shown);
}

QString RecentFiles::shortenPath(const QString& path, int maxWidth, const TextWidth& width) {
    if (width(path) <= maxWidth)
        return path;
    const qsizetype root = rootLength(path);
    qsizetype nameStart = path.size();
    while (nameStart > root && !isSeparator(path[nameStart - 1]))
        --nameStart;
    const QString name = path.mid(nameStart);
    if (nameStart <= root)
        return path;

    // The separator the path itself uses, for the one after the "...".
    const QChar sep = path[nameStart - 1];
    const QString rootText = path.left(root);
    const QString ellipsis = QStringLiteral("...") + sep;
    // Drop folders from the root side: each candidate keeps the folders from `from` on.
    qsizetype from = root;
    // For "C:\a\b\c.txt" root is 3 and nameStart is 7. The candidates are "C:\...\b\c.txt" (from
    // 5) and "C:\...\c.txt" (from 7); then next reaches nameStart and the loop ends.
    for (;;) {
        qsizetype next = from;
        while (next < nameStart && !isSeparator(path[next]))
            ++next;
        if (next >= nameStart)
            break;
        from = next + 1;
        const QString candidate = rootText + ellipsis + path.mid(from);
        if (width(candidate) <= maxWidth)
            return candidate;
    }
    const QString withoutRoot = ellipsis + name;
    if (width(withoutRoot) <= maxWidth)
        return withoutRoot;
    return name;
}
