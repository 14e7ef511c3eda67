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

struct ProcStat {
    char state = 0;
    quint64 startTime = 0;
};

// Fields 3 (the state) and 22 (the start time in clock ticks after the boot) of
// /proc/<pid>/stat. The name in field 2 is in brackets and may hold blanks, so the count starts
// after its closing bracket.
ProcStat readStat(qint64 pid) {
    ProcStat out;
#ifdef Q_OS_LINUX
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QByteArray line = f.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return out;
    const QList<QByteArray> fields = line.mid(close + 1).simplified().split(' ');
    // fields[0] is field 3, so field 22 is fields[19].
    if (fields.size() < 20 || fields[0].size() != 1)
        return out;
    out.state = fields[0][0];
    out.startTime = fields[19].toULongLong();
#else
    Q_UNUSED(pid);
#endif
    return out;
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
    id.startTime = readStat(id.pid).startTime;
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
    const ProcStat now = readStat(pid);
    // A process killed is a zombie until its parent takes notice: it runs no more.
    if (now.state == 'Z' || now.state == 'X')
        return false;
    return startTime == 0 || now.startTime == 0 || now.startTime == startTime;
}
