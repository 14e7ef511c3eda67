/*
 * Takes a file's last-write time from stat() on Unix and from QFileInfo, in whole milliseconds,
 * elsewhere.
 */
#include "files/FileTime.h"

#include "platform/NativeName.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

std::optional<FileTime> FileTime::of(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(NativeName::encode(path).constData(), &st) != 0)
        return std::nullopt;
#if defined(Q_OS_DARWIN)
    return FileTime(st.st_mtimespec.tv_sec, qint32(st.st_mtimespec.tv_nsec));
#else
    return FileTime(st.st_mtim.tv_sec, qint32(st.st_mtim.tv_nsec));
#endif
#else
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    const qint64 ms = info.lastModified().toMSecsSinceEpoch();
    // Rounds down for times before 1970 too, so the nanoseconds never go negative: -1 ms gives
    // second -1 and 999000000 ns, where plain division would give second 0.
    const qint64 seconds = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    return FileTime(seconds, qint32((ms - seconds * 1000) * 1000000));
#endif
}

QDateTime FileTime::toLocalDateTime() const {
    return QDateTime::fromMSecsSinceEpoch(m_seconds * 1000 + m_nanoseconds / 1000000).toLocalTime();
}
