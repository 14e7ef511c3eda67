#include "platform/ProcessIdentity.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#endif

namespace {

QString readBootId() {
#ifdef Q_OS_LINUX
    QFile f(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    if (f.open(QIODevice::ReadOnly))
        return QString::fromLatin1(f.readAll().trimmed());
#endif
    return QString();
}

// Field 22 of /proc/<pid>/stat: the start time in clock ticks after the boot. The name in
// field 2 is in brackets and may hold blanks, so the count starts after its closing bracket.
quint64 readStartTime(qint64 pid) {
#ifdef Q_OS_LINUX
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = f.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return 0;
    const QList<QByteArray> fields = line.mid(close + 1).simplified().split(' ');
    // fields[0] is field 3 (the state), so field 22 is fields[19].
    if (fields.size() < 20)
        return 0;
    return fields[19].toULongLong();
#else
    Q_UNUSED(pid);
    return 0;
#endif
}

bool processExists(qint64 pid) {
#ifdef Q_OS_UNIX
    if (pid <= 0)
        return false;
    if (::kill(static_cast<pid_t>(pid), 0) == 0)
        return true;
    return errno == EPERM; // there, but another user's
#else
    // Without a way to look, only this process is known to run; the program runs once per
    // user, so another process of ours is one that ended.
    return pid == QCoreApplication::applicationPid();
#endif
}

} // namespace

ProcessIdentity ProcessIdentity::current() {
    ProcessIdentity id;
    id.pid = QCoreApplication::applicationPid();
    id.startTime = readStartTime(id.pid);
    id.host = QSysInfo::machineHostName();
    id.bootId = readBootId();
    return id;
}

bool ProcessIdentity::isRunning() const {
    if (host != QSysInfo::machineHostName())
        return true;
    if (!bootId.isEmpty() && bootId != readBootId())
        return false;
    if (!processExists(pid))
        return false;
    const quint64 now = readStartTime(pid);
    return startTime == 0 || now == 0 || now == startTime;
}
