#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class SettingsStore;

/// Where each recent file was left: its caret line and first visible line, so that opening it
/// again shows it as it was. Kept beside the recent list, for the files on it.
class RecentPositions {
public:
    static constexpr const char* Section = "MRU Positions";

    struct Position {
        int caretLine = 0;
        int firstLine = 0;
        bool operator==(const Position&) const = default;
    };

    void remember(const QString& path, Position position);
    std::optional<Position> find(const QString& path) const;

    /// Values named by path, each "caret line,first visible line" (lines from 0).
    void load(const SettingsStore& store);
    /// Rewrites the section with the positions of the listed paths only.
    void save(SettingsStore& store, const QStringList& recent) const;

private:
    QHash<QString, Position> m_positions; ///< by the path in lower case
};
