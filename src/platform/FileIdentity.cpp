/*
 * Tells files apart by device and inode number, and uses that to decide whether two spellings name
 * one document.
 */
#include "platform/FileIdentity.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

std::optional<FileIdentity> FileIdentity::of(const QString& path) {
#ifdef Q_OS_UNIX
    if (path.isEmpty())
        return std::nullopt;
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return std::nullopt;
    FileIdentity id;
    id.m_device = quint64(st.st_dev);
    id.m_file = quint64(st.st_ino);
    // stat followed the link, so only lstat can tell that the path itself is one.
    struct stat own {};
    id.m_link = ::lstat(native.constData(), &own) == 0 && S_ISLNK(own.st_mode);
    return id;
#else
    Q_UNUSED(path);
    return std::nullopt;
#endif
}

bool FileIdentity::sameDocument(const QString& a, const QString& b) {
    if (a == b)
        return true;
    if (a.compare(b, Qt::CaseInsensitive) != 0)
        return false;
#ifdef Q_OS_UNIX
    // On a case-sensitive disk "A.src" and "a.src" may both exist; then their file numbers decide.
    const auto ia = of(a);
    const auto ib = of(b);
    if (ia && ib)
        return ia->sameFile(*ib);
    return true;
#else
    // The file system itself ignores letter case.
    return true;
#endif
}
