/*
 * Answers questions about a path, and removes names, through system calls on Unix and through Qt
 * elsewhere. On Unix the path is turned into bytes by NativeName::encode for each call, and the
 * tests of existence, kind and size share statOf. No state is kept, so an answer holds only for
 * the moment of the call.
 */
#include "platform/NativeFile.h"

#include "platform/NativeName.h"

#ifdef Q_OS_UNIX
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFile>
#include <QFileInfo>
#endif

#ifdef Q_OS_UNIX

namespace {
// Callers look at st only after this returned true. A dangling link gives false, as stat follows
// it to a target that is not there.
bool statOf(const QString& path, struct stat* st) {
    return !path.isEmpty() && ::stat(NativeName::encode(path).constData(), st) == 0;
}
} // namespace

bool NativeFile::exists(const QString& path) {
    struct stat st {};
    return statOf(path, &st);
}

bool NativeFile::isFile(const QString& path) {
    struct stat st {};
    return statOf(path, &st) && S_ISREG(st.st_mode);
}

bool NativeFile::isFolder(const QString& path) {
    struct stat st {};
    return statOf(path, &st) && S_ISDIR(st.st_mode);
}

qint64 NativeFile::size(const QString& path) {
    struct stat st {};
    return statOf(path, &st) && S_ISREG(st.st_mode) ? qint64(st.st_size) : -1;
}

bool NativeFile::remove(const QString& path) {
    // Unlike stat, unlink acts on the link itself and leaves its target alone.
    return !path.isEmpty() && ::unlink(NativeName::encode(path).constData()) == 0;
}

QString NativeFile::linkTarget(const QString& path) {
    char target[PATH_MAX];
    const ssize_t n = ::readlink(NativeName::encode(path).constData(), target, sizeof target);
    // readlink writes no terminating zero, so n alone bounds the text; it is -1 on failure.
    return n > 0 ? NativeName::decode(QByteArrayView(target, n)) : QString();
}

#else

bool NativeFile::exists(const QString& path) {
    return QFileInfo::exists(path);
}

bool NativeFile::isFile(const QString& path) {
    return QFileInfo(path).isFile();
}

bool NativeFile::isFolder(const QString& path) {
    return QFileInfo(path).isDir();
}

qint64 NativeFile::size(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() ? info.size() : -1;
}

bool NativeFile::remove(const QString& path) {
    return QFile::remove(path);
}

QString NativeFile::linkTarget(const QString& path) {
    return QFileInfo(path).symLinkTarget();
}

#endif
