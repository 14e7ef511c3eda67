#pragma once

#include <QString>
#include <QStringList>

#include <vector>

/// What happened during one transfer, for the log the window shows and the command line
/// prints: every XOFF and XON with the byte offset where it came, errors, and the totals.
struct TransferLog {
    enum class Kind { Started, Xoff, Xon, CtsDown, CtsUp, Error, Stopped, Finished, Note };
    struct Entry {
        Kind kind;
        qint64 offset = 0; ///< bytes sent (or received) when it happened
        double seconds = 0;
        QString text;
    };
    std::vector<Entry> entries;
    qint64 bytes = 0;
    qint64 blocks = 0;
    double seconds = 0;
    int xoffCount = 0;

    void add(Kind kind, qint64 offset, double seconds, const QString& text = {});
    /// One line per entry, then the totals: "12345 bytes, 310 blocks in 4.2 s".
    QStringList lines() const;
    static QString describe(const Entry& e);
    /// A time as mm:ss, for the time a transfer has taken or has left.
    static QString clockText(double seconds);
};
