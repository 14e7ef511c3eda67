/*
 * Tells whether paths lead to the same file by asking the file system instead of comparing texts.
 * On Unix the identity is the device and inode number from fstatat; elsewhere a hash of the
 * resolved path takes their place. Both sameDocument and cleanPath build on of and fall back to
 * the text when a path leads nowhere.
 */
#include "platform/FileIdentity.h"

#include "platform/NativeName.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#endif

std::optional<FileIdentity> FileIdentity::of(const QString& path) {
#ifdef Q_OS_UNIX
    if (path.isEmpty())
        return std::nullopt;
    const QByteArray native = NativeName::encode(path);
    std::optional<FileIdentity> id = at(AT_FDCWD, native.constData());
    struct stat own {};
    // The lookup in at follows links and cannot see one, so lstat asks about the path itself. A
    // dangling link has no id and stays nullopt.
    if (id)
        id->m_link = ::lstat(native.constData(), &own) == 0 && S_ISLNK(own.st_mode);
    return id;
#else
    const QFileInfo info(path);
    const QString resolved = info.canonicalFilePath();
    if (resolved.isEmpty())
        return std::nullopt;
    FileIdentity id;
    id.m_file = quint64(qHash(resolved.toCaseFolded()));
    id.m_link = info.isSymLink();
    id.m_folder = info.isDir();
    return id;
#endif
}

#ifdef Q_OS_UNIX
std::optional<FileIdentity> FileIdentity::at(int folderFd, const char* name) {
    struct stat st {};
    if (::fstatat(folderFd, name, &st, 0) != 0)
        return std::nullopt;
    FileIdentity id;
    id.m_device = quint64(st.st_dev);
    id.m_file = quint64(st.st_ino);
    id.m_folder = S_ISDIR(st.st_mode);
    return id;
}
#endif

bool FileIdentity::sameDocument(const QString& a, const QString& b) {
    if (a == b)
        return true;
#ifdef Q_OS_UNIX
    const auto ia = of(a);
    const auto ib = of(b);
    if (ia && ib)
        return ia->sameFile(*ib);
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    // The file system itself ignores letter case.
    return a.compare(b, Qt::CaseInsensitive) == 0;
#endif
}

QString FileIdentity::cleanPath(const QString& absolute) {
    const QString lexical = QDir::cleanPath(absolute);
    if (!absolute.split(u'/').contains(QStringLiteral("..")))
        return lexical;
#ifdef Q_OS_UNIX
    const auto given = of(absolute);
    const auto cleaned = of(lexical);
    // If /a/link leads to /x/y, "/a/link/../f" is /x/f to the system but /a/f as text; the text
    // serves only when both are one file.
    if (!given || (cleaned && cleaned->sameFile(*given)))
        return lexical;
    // The system resolves the folder part itself: the text would be cleaned on the way.
    const qsizetype slash = absolute.lastIndexOf(u'/');
    // At least one character is kept, so that "/.." still has "/" as its folder.
    const QByteArray folder = NativeName::encode(absolute.left(qMax<qsizetype>(slash, 1)));
    char resolved[PATH_MAX];
    if (!::realpath(folder.constData(), resolved))
        return lexical;
    return QDir::cleanPath(NativeName::decode(resolved) + u'/' + absolute.mid(slash + 1));
#else
    return lexical;
#endif
}
