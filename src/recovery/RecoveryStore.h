#pragma once

#include "recovery/RecoverySnapshot.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

/// The recovery folder: one file "<id>.snapshot" per modified document, each written whole
/// through a temporary file that takes its place only once everything is on the disk, so
/// that a crash, a kill or a power cut leaves the old snapshot or the new one, never a piece.
/// Files of other names (the journal of interrupted saves and its copies live here too) are
/// left alone.
class RecoveryStore {
public:
    /// "$XDG_STATE_HOME/Pelmar Editor/recovery" ("~/.local/state" when the variable is unset),
    /// the folder the safe writes keep their journal in.
    static QString defaultFolder();

    explicit RecoveryStore(QString folder = defaultFolder());
    const QString& folder() const { return m_folder; }

    /// A new file name, unique across processes and machines.
    static QString newName();
    static constexpr QLatin1StringView Suffix{".snapshot"};

    /// Writes the snapshot (its bodySize set from the bytes) and head then body as its bytes.
    /// Makes the folder (mode 0700) when it is missing; the file gets mode 0600. Empty on
    /// success, otherwise the reason; the file it replaces is then as it was.
    QString write(const QString& name, RecoverySnapshot snapshot, QByteArrayView head,
                  QByteArrayView body) const;
    void remove(const QString& name) const;

    struct Entry {
        QString name;
        RecoverySnapshot snapshot;
    };
    /// The snapshots whose process is no longer running, oldest first; those of a running
    /// process are passed over. A snapshot file that is not a whole snapshot is moved aside to
    /// "<name>.bad" (".bad2", ... : an earlier one is never replaced). Temporary files of writes
    /// cut off long ago are removed; those of a write under way are left alone.
    QList<Entry> orphans() const;
    /// The kept bytes of an entry; nullopt when the file is gone or no longer whole (it is then
    /// moved aside like a damaged one).
    std::optional<QByteArray> readBody(const Entry& entry) const;
    /// Moves a file aside as damaged; the name it got.
    QString setAside(const QString& name) const;

private:
    bool ensureFolder(QString* error) const;

    QString m_folder;
};
