#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>

/// Helpers the benchmarks share.
namespace bench {

/// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"), or -1.
inline long statusKb(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLong();
    return -1;
}

/// The value given after name among the program's arguments ("--lines 1000"), or fallback.
inline QString option(const QStringList& args, const char* name, const QString& fallback = {}) {
    for (qsizetype i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String(name))
            return args[i + 1];
    return fallback;
}

/// Writes a CRLF tape file of megabytes blocks of 1 MB, each block numbered G01 moves; tail
/// gives what follows the Y word of move i.
inline void writeTape(
    const QString& path, qint64 megabytes,
    const std::function<QByteArray(int)>& tail = [](int) { return QByteArrayLiteral(".5 F250"); }) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return;
    QByteArray block;
    for (int i = 0; block.size() < (1 << 20); ++i)
        block += "N" + QByteArray::number(10000 + i % 90000) + " G01 X" +
                 QByteArray::number(i % 997) + ".125 Y-" + QByteArray::number(i % 331) + tail(i) +
                 "\r\n";
    for (qint64 i = 0; i < megabytes; ++i)
        f.write(block);
}

} // namespace bench
