/*
 * Turns a start's time, process id and files into lines of bytes and back, and orders two starts.
 * message() and read() must agree on the header and on the NativeName coding of names.
 */
#include "shell/HandOver.h"

#include "platform/NativeName.h"

#include <QList>

namespace {
constexpr QByteArrayView kHeader("#start ");
} // namespace

QByteArray HandOver::message() const {
    QByteArray out = kHeader.toByteArray() + QByteArray::number(startTime) + ' ' +
                     QByteArray::number(pid) + '\n';
    for (const QString& f : files)
        if (!f.isEmpty() && !f.contains(QLatin1Char('\n')))
            out += NativeName::encode(f) + '\n';
    return out;
}

HandOver HandOver::read(const QByteArray& message) {
    HandOver h;
    QList<QByteArray> lines = message.split('\n');
    // A file is an absolute path, which never begins with '#'.
    if (!lines.isEmpty() && lines.first().startsWith(kHeader)) {
        // "#start 5000 42" leaves "5000" and "42"; any other number of parts keeps both fields at
        // 0.
        const QList<QByteArray> key = lines.takeFirst().mid(kHeader.size()).split(' ');
        if (key.size() == 2) {
            h.startTime = key.at(0).toULongLong();
            h.pid = key.at(1).toLongLong();
        }
    }
    // The closing line break leaves an empty last piece, skipped here.
    for (const QByteArray& line : lines)
        if (!line.isEmpty())
            h.files << NativeName::decode(line);
    return h;
}

bool HandOver::startedBefore(const HandOver& other) const {
    if (startTime != other.startTime)
        return startTime < other.startTime;
    return pid < other.pid;
}
