#pragma once

#include <QByteArray>
#include <QStringList>

/// The files a later start hands to the running program, with what orders it among other
/// starts: when the process started, then its id. A desktop that opens several files one
/// start each (gio open A B C) starts them in the order given, but their hand-overs may
/// arrive in any order.
struct HandOver {
    quint64 startTime = 0; ///< in the system's own unit; 0 when not known
    qint64 pid = 0;
    QStringList files;

    /// A first line "#start TIME PID", then one line per file, the name's bytes as the file
    /// system has them (a file name holding a line break is left out).
    QByteArray message() const;
    /// A message without the first line (an older start's) is files alone, ordered first.
    static HandOver read(const QByteArray& message);

    /// Started earlier: an earlier time, or the same time and a lower id.
    bool startedBefore(const HandOver& other) const;
};
