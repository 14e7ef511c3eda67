/*
 * Maps paths in lower case to the place where each file was left, and exchanges that map with a
 * settings section. remember and find both fold the case, so a path is found again in another
 * spelling, and load stores through remember to get the same keys.
 */
#include "documents/RecentPositions.h"

#include "settings/SettingsStore.h"

void RecentPositions::remember(const QString& path, Position position) {
    m_positions.insert(path.toLower(), position);
}

std::optional<RecentPositions::Position> RecentPositions::find(const QString& path) const {
    const auto it = m_positions.constFind(path.toLower());
    if (it == m_positions.cend())
        return std::nullopt;
    return *it;
}

void RecentPositions::load(const SettingsStore& store) {
    m_positions.clear();
    const QString section = QString::fromLatin1(Section);
    for (const auto& [name, value] : store.ListSection(section)) {
        const QStringList parts = value.split(QLatin1Char(','));
        // Anything but two numbers from 0 up, such as "12" or "12,-1", is passed over and the
        // remaining values still load.
        if (parts.size() != 2)
            continue;
        bool okCaret = false;
        bool okFirst = false;
        const int caret = parts[0].trimmed().toInt(&okCaret);
        const int first = parts[1].trimmed().toInt(&okFirst);
        if (okCaret && okFirst && caret >= 0 && first >= 0)
            remember(name, {caret, first});
    }
}

void RecentPositions::save(SettingsStore& store, const QStringList& recent) const {
    const QString section = QString::fromLatin1(Section);
    store.beginBatch();
    // Deleted first, so that paths no longer in recent lose their entries.
    store.DeleteSection(section);
    for (const QString& path : recent)
        if (const auto p = find(path))
            store.WriteText(section, path,
                            QStringLiteral("%1,%2").arg(p->caretLine).arg(p->firstLine));
    store.endBatch();
}
