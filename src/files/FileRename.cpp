/*
 * Renames within one folder by refusing unusable names first, then asking the system for a rename
 * that fails when the target exists. On Linux that is one atomic call, with a hard link followed
 * by an unlink where the call or its flag is not supported.
 */
#include "files/FileRename.h"

#include "platform/NativeName.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/syscall.h>
#endif
#endif

namespace {
bool acceptableName(const QString& name) {
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(0));
}

#ifdef Q_OS_UNIX
/// Renames without ever replacing what stands at to.
bool renameNoReplace(const QByteArray& from, const QByteArray& to) {
#if defined(__linux__) && defined(SYS_renameat2)
    constexpr unsigned kNoReplace = 1; // RENAME_NOREPLACE
    if (syscall(SYS_renameat2, AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), kNoReplace) ==
        0)
        return true;
    // These two errors mean the kernel or file system lacks the flag; others, such as EEXIST for a
    // taken name, are final.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    // File systems without the atomic form: a new link fails when the name is taken.
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    if (::unlink(from.constData()) != 0) {
        ::unlink(to.constData());
        return false;
    }
    return true;
}
#endif
} // namespace

bool renameInFolder(const QString& folder, const QString& oldName, const QString& newName) {
    if (folder.isEmpty() || !acceptableName(newName) || oldName.isEmpty())
        return false;
    // Nothing is put between the two parts, so folder must end in its separator.
    const QString from = folder + oldName;
    const QString to = folder + newName;
    // The rename below would find its own name taken and fail.
    if (from == to)
        return QFile::exists(from);
#ifdef Q_OS_UNIX
    return renameNoReplace(NativeName::encode(from), NativeName::encode(to));
#else
    return !QFile::exists(to) && QFile::rename(from, to);
#endif
}
