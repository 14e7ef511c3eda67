#pragma once

#include <QString>

/// What tells one running process from another, also across a reuse of its number: the
/// process id with the time the process started, the machine and the boot.
struct ProcessIdentity {
    qint64 pid = 0;
    /// When the process started, in the system's own unit (0 where the system does not say).
    quint64 startTime = 0;
    QString host;
    /// Changes with every boot of the machine (empty where the system does not say).
    QString bootId;

    static ProcessIdentity current();

    /// False when this process has certainly ended: the machine booted since, or no process of
    /// that id runs, or the one that does started at another time, or it is killed and only
    /// waits for its parent to take notice. A process of another machine cannot be looked at
    /// and counts as running.
    bool isRunning() const;

    bool operator==(const ProcessIdentity&) const = default;
};
