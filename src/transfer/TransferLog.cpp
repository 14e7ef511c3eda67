/*
 * Collects the events of a transfer in the order they are added and turns them into text. The
 * sender and the receiver add entries while they run and set the totals when they finish, so the
 * summary that closes lines() is complete only after that.
 */
#include "transfer/TransferLog.h"

void TransferLog::add(Kind kind, qint64 offset, double secs, const QString& text) {
    entries.push_back({kind, offset, secs, text});
    if (kind == Kind::Xoff)
        ++xoffCount;
}

QString TransferLog::describe(const Entry& e) {
    const QString at = QStringLiteral("%1 s, byte %2: ").arg(e.seconds, 0, 'f', 3).arg(e.offset);
    switch (e.kind) {
    case Kind::Started:
        return at + QStringLiteral("started ") + e.text;
    case Kind::Xoff:
        return at + QStringLiteral("XOFF");
    case Kind::Xon:
        return at + QStringLiteral("XON");
    case Kind::CtsDown:
        return at + QStringLiteral("CTS off");
    case Kind::CtsUp:
        return at + QStringLiteral("CTS on");
    case Kind::Error:
        return at + QStringLiteral("error: ") + e.text;
    case Kind::Stopped:
        return at + QStringLiteral("stopped");
    case Kind::Finished:
        return at + QStringLiteral("finished ") + e.text;
    case Kind::Note:
        return at + e.text;
    }
    // Reached only by a kind outside the enumerators; the switch has no default.
    return at + e.text;
}

QStringList TransferLog::lines() const {
    QStringList out;
    for (const Entry& e : entries)
        out << describe(e);
    out << QStringLiteral("%1 bytes, %2 blocks in %3 s, %4 XOFF")
               .arg(bytes)
               .arg(blocks)
               .arg(seconds, 0, 'f', 1)
               .arg(xoffCount);
    return out;
}

QString TransferLog::clockText(double seconds) {
    // Rounding comes before the split, so 59.6 s reads "01:00". Minutes are not folded into hours:
    // 3725 s gives "62:05". Negative times read "00:00".
    const int s = qMax(0, int(seconds + 0.5));
    return QStringLiteral("%1:%2")
        .arg(s / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}
