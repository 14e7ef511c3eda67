#include "files/SafeWrite.h"

#include "files/FileMessages.h"
#include "files/TextFormat.h"
#include "platform/NativeName.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <optional>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace {

using FileMessages::createError;
using FileMessages::writeError;

/// A write that failed and left (or put back) the file's old content.
QString untouchedError(const QString& path, const QString& reason) {
    return writeError(path, reason + QStringLiteral(". The file holds its old content."));
}

QString atomicWrite(const QString& path, const QString& target, QByteArrayView head,
                    QByteArrayView body, bool directFallback, bool* couldNotCreate) {
    QSaveFile file(target);
    file.setDirectWriteFallback(directFallback);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *couldNotCreate = true;
        return createError(path, file.errorString());
    }
    if (!SafeWrite::writeAll(file, head) || !SafeWrite::writeAll(file, body)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return untouchedError(path, reason);
    }
    if (!file.commit())
        return untouchedError(path, file.errorString());
    return QString();
}

#ifdef Q_OS_UNIX

QString systemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

/// A descriptor closed with its scope.
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

int openRetrying(const QByteArray& native, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(native.constData(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAt(int fd, qint64 offset, QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), size_t(bytes.size()), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        offset += n;
        bytes = bytes.sliced(n);
    }
    return true;
}

/// Copies size bytes from the start of one descriptor to the start of another, then makes
/// the destination exactly that long and puts it on disk.
bool copyContent(int from, int to, qint64 size) {
    QByteArray buffer(qsizetype(1) << 20, Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(from, buffer.data(),
                                  size_t(qMin<qint64>(buffer.size(), size - done)), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO; // the copy is shorter than it should be
            return false;
        }
        if (!writeAt(to, done, QByteArrayView(buffer.constData(), n)))
            return false;
        done += n;
    }
    return ::ftruncate(to, off_t(size)) == 0 && ::fsync(to) == 0;
}

void syncFolder(const QString& folder) {
    const Fd fd(openRetrying(NativeName::encode(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

bool folderWritable(const QString& folder) {
    return ::access(NativeName::encode(folder).constData(), W_OK | X_OK) == 0;
}

std::optional<qint64> freeBytes(const QString& folder) {
    struct statvfs vfs {};
    if (::statvfs(NativeName::encode(folder).constData(), &vfs) != 0)
        return std::nullopt;
    return qint64(vfs.f_bavail) * qint64(vfs.f_frsize);
}

/// Makes room for size bytes in the file before any is written, so that a full disk is found
/// while the old content is still whole.
bool reserveSpace(int fd, const QString& folder, qint64 oldSize, qint64 size) {
#ifdef Q_OS_LINUX
    if (size > 0) {
        int r;
        do {
            r = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(size));
        } while (r != 0 && errno == EINTR);
        if (r == 0)
            return true;
        if (errno == ENOSPC || errno == EDQUOT)
            return false;
    }
#else
    Q_UNUSED(fd);
#endif
    // The file system cannot reserve: its free space has to do.
    const auto available = freeBytes(folder);
    if (available && *available < size - oldSize) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

QString recoveryFolderMade() {
    const QString folder = SafeWrite::recoveryFolder();
    if (!QDir().mkpath(folder))
        return QString();
    ::chmod(NativeName::encode(folder).constData(), 0700);
    return folder;
}

QByteArray hashOf(QByteArrayView head, QByteArrayView body) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(head);
    hash.addData(body);
    return hash.result().toHex();
}

/// Whether the first size bytes of two descriptors are the same.
bool sameContent(int a, int b, qint64 size) {
    QByteArray x(qsizetype(1) << 20, Qt::Uninitialized);
    QByteArray y(x.size(), Qt::Uninitialized);
    for (qint64 done = 0; done < size;) {
        const size_t n = size_t(qMin<qint64>(x.size(), size - done));
        if (::pread(a, x.data(), n, off_t(done)) != ssize_t(n) ||
            ::pread(b, y.data(), n, off_t(done)) != ssize_t(n) ||
            std::memcmp(x.constData(), y.constData(), n) != 0)
            return false;
        done += qint64(n);
    }
    return true;
}

std::optional<QByteArray> hashOfFile(int fd, qint64 size) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray buffer(qsizetype(1) << 20, Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, buffer.data(),
                                  size_t(qMin<qint64>(buffer.size(), size - done)), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        hash.addData(QByteArrayView(buffer.constData(), n));
        done += n;
    }
    return hash.result().toHex();
}

/// The name of the copy and the journal entry of one write of a file named fileName, without
/// the ending: the name's first bytes up to the last whole character within 64 (for whoever
/// looks into the folder), a short hash of the whole name and a random token. It fits in any
/// folder however long the name is ("." and the longest ending ".journal.part" included).
QString entryStem(const QString& fileName) {
    const QByteArray name = NativeName::encode(fileName);
    qsizetype keep = qMin<qsizetype>(name.size(), 64);
    while (keep > 0 && !TextFormat::isValidUtf8(QByteArrayView(name).first(keep)))
        --keep;
    const QByteArray hash =
        QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex().left(16);
    const QString token = QString::number(QRandomGenerator::system()->generate64(), 36);
    return QString::fromUtf8(name.left(keep)) + u'.' + QString::fromLatin1(hash) + u'.' + token;
}

/// What the journal entry of one in-place write holds. Paths are kept as the system's bytes
/// (hex), so that any name survives. The entry is written before the copy is made, and again
/// with copyWhole once it is: an entry without it means the file was not touched yet.
struct Journal {
    QByteArray target;
    QByteArray copy;
    qint64 oldSize = 0;
    qint64 newSize = 0;
    QByteArray newHash;
    quint64 device = 0;
    quint64 inode = 0;
    bool copyWhole = false;

    QByteArray text() const {
        return "target " + target.toHex() + "\ncopy " + copy.toHex() + "\nold-size " +
               QByteArray::number(oldSize) + "\nnew-size " + QByteArray::number(newSize) +
               "\nnew-sha256 " + newHash + "\ndevice " + QByteArray::number(device) + "\ninode " +
               QByteArray::number(inode) + "\ncopy-whole " + (copyWhole ? "1" : "0") + "\n";
    }
    static std::optional<Journal> parse(const QByteArray& text) {
        Journal j;
        int fields = 0;
        for (const QByteArray& line : text.split('\n')) {
            const qsizetype blank = line.indexOf(' ');
            if (blank < 0)
                continue;
            const QByteArray key = line.left(blank);
            const QByteArray value = line.mid(blank + 1);
            bool ok = true;
            if (key == "target")
                j.target = QByteArray::fromHex(value);
            else if (key == "copy")
                j.copy = QByteArray::fromHex(value);
            else if (key == "old-size")
                j.oldSize = value.toLongLong(&ok);
            else if (key == "new-size")
                j.newSize = value.toLongLong(&ok);
            else if (key == "new-sha256")
                j.newHash = value;
            else if (key == "device")
                j.device = value.toULongLong(&ok);
            else if (key == "inode")
                j.inode = value.toULongLong(&ok);
            else if (key == "copy-whole")
                j.copyWhole = value == "1";
            else
                continue;
            if (!ok)
                return std::nullopt;
            ++fields;
        }
        if (fields < 8 || j.target.isEmpty() || j.copy.isEmpty())
            return std::nullopt;
        return j;
    }
};

/// Writes the entry whole under a name of its own first, then gives it its name, so that the
/// entry is either whole or absent (a leftover ".part" held nothing the file depends on).
bool writeJournal(const QString& journalPath, const Journal& j) {
    const QByteArray part = NativeName::encode(journalPath + QStringLiteral(".part"));
    const QByteArray text = j.text();
    bool ok;
    {
        const Fd fd(
            openRetrying(part, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
        ok = fd.get() >= 0 && writeAt(fd.get(), 0, text) && ::fsync(fd.get()) == 0;
    }
    if (ok)
        ok = ::rename(part.constData(), NativeName::encode(journalPath).constData()) == 0;
    if (!ok) {
        ::unlink(part.constData());
        return false;
    }
    syncFolder(QFileInfo(journalPath).absolutePath());
    return true;
}

void removeEntry(const QString& path) {
    if (!path.isEmpty())
        ::unlink(NativeName::encode(path).constData());
}

/// The old content is copied aside, the new one written over it in the same file, and the
/// copy put back when that fails.
QString inPlaceWrite(const QString& path, const QString& target, const struct stat& seen,
                     QByteArrayView head, QByteArrayView body) {
    const QByteArray native = NativeName::encode(target);
    const Fd fd(openRetrying(native, O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0)
        return createError(path, systemText(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return createError(path, systemText(errno));
    if (!S_ISREG(st.st_mode) || st.st_dev != seen.st_dev || st.st_ino != seen.st_ino)
        return createError(path, QStringLiteral("The file was replaced while it was being saved."));
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    const qint64 oldSize = qint64(st.st_size);
    const qint64 newSize = qint64(head.size()) + qint64(body.size());

    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    const QString recovery = recoveryFolderMade();
    const bool beside = folderWritable(folder);
    const QString copyFolder = beside ? folder : recovery;
    if (copyFolder.isEmpty())
        return createError(path, QStringLiteral("There is no place for a copy of the old "
                                                "content: the folder %1 cannot be made.")
                                     .arg(SafeWrite::recoveryFolder()));
    const auto room = freeBytes(copyFolder);
    if (room && *room < oldSize)
        return createError(path, QStringLiteral("There is not enough free space in %1 for a "
                                                "copy of the old content.")
                                     .arg(copyFolder));
    // The journal names the copy before it exists, so that a kill leaves no copy unnamed.
    const QString stem = entryStem(info.fileName());
    const QString copyPath = copyFolder + (beside ? QStringLiteral("/.") : QStringLiteral("/")) +
                             stem + QStringLiteral(".old");

    // Without a journal a failure still puts the copy back; only a kill would not be undone.
    QString journalPath;
    Journal j;
    if (!recovery.isEmpty()) {
        j.target = NativeName::encode(info.absoluteFilePath());
        j.copy = NativeName::encode(copyPath);
        j.oldSize = oldSize;
        j.newSize = newSize;
        j.newHash = hashOf(head, body);
        j.device = quint64(st.st_dev);
        j.inode = quint64(st.st_ino);
        journalPath = recovery + QLatin1Char('/') + stem + QStringLiteral(".journal");
        if (!writeJournal(journalPath, j))
            journalPath.clear();
    }
    const Fd copy(openRetrying(NativeName::encode(copyPath),
                               O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (copy.get() < 0) {
        const QString reason = systemText(errno);
        removeEntry(journalPath);
        return createError(path, QStringLiteral("Cannot keep a copy of the old content in %1. %2")
                                     .arg(copyFolder, reason));
    }
    // The copy goes first: a journal left without its copy is simply dropped at the next start.
    auto discardCopy = [&] {
        removeEntry(copyPath);
        removeEntry(journalPath);
    };
    if (!copyContent(fd.get(), copy.get(), oldSize)) {
        const QString reason = systemText(errno);
        discardCopy();
        return createError(path,
                           QStringLiteral("Cannot keep a copy of the old content. %1").arg(reason));
    }
    j.copyWhole = true;
    if (!journalPath.isEmpty() && !writeJournal(journalPath, j)) {
        discardCopy();
        return createError(
            path, QStringLiteral("Cannot note the save in %1.").arg(SafeWrite::recoveryFolder()));
    }

    if (!reserveSpace(fd.get(), folder, oldSize, newSize)) {
        const QString reason = systemText(errno);
        discardCopy();
        return untouchedError(path, reason);
    }
    const bool written = writeAt(fd.get(), 0, head) && writeAt(fd.get(), head.size(), body) &&
                         ::ftruncate(fd.get(), off_t(newSize)) == 0 && ::fsync(fd.get()) == 0;
    if (written) {
        discardCopy();
        return QString();
    }
    const QString reason = systemText(errno);
    if (copyContent(copy.get(), fd.get(), oldSize)) {
        discardCopy();
        return untouchedError(path, reason);
    }
    return writeError(
        path,
        reason +
            QStringLiteral(". Its old content is kept in %1.").arg(NativeName::shown(copyPath)));
}

/// A journal entry that is not acted on: renamed to NAME.bad (an earlier one is never
/// replaced), so that it is told once and kept for whoever looks into it.
QString setAside(const QString& journalPath, const QString& why) {
    QString bad = journalPath + QStringLiteral(".bad");
    for (int n = 2; QFileInfo::exists(bad); ++n)
        bad = journalPath + QStringLiteral(".bad") + QString::number(n);
    const bool moved = ::rename(NativeName::encode(journalPath).constData(),
                                NativeName::encode(bad).constData()) == 0;
    return QStringLiteral("The journal entry %1 of an interrupted save was not acted on (%2). "
                          "%3")
        .arg(journalPath, why,
             moved ? QStringLiteral("It is kept as %1.").arg(bad)
                   : QStringLiteral("It could not be set aside: %1.").arg(systemText(errno)));
}

QByteArray folderOf(const QByteArray& path) {
    return path.left(qMax<qsizetype>(path.lastIndexOf('/'), 0));
}

/// Why an entry's copy is not one this program made, empty when it is: a copy lies beside its
/// file as ".NAME....old" or in the recovery folder as "NAME....old", is a regular file with one
/// name that only its owner may read, and was never the file itself.
QString foreignCopy(const Journal& j, int copy) {
    const QByteArray name = j.copy.mid(j.copy.lastIndexOf('/') + 1);
    const QByteArray folder = folderOf(j.copy);
    const bool beside = folder == folderOf(j.target) && name.startsWith('.');
    const bool kept = folder == NativeName::encode(SafeWrite::recoveryFolder());
    if (!name.endsWith(".old") || name.size() <= 5 || j.copy == j.target || (!beside && !kept))
        return QStringLiteral("its copy is not where this program keeps copies");
    struct stat cs {};
    if (copy < 0)
        return QStringLiteral("its copy cannot be opened: %1").arg(systemText(errno));
    if (::fstat(copy, &cs) != 0 || !S_ISREG(cs.st_mode) || cs.st_nlink != 1 ||
        (cs.st_mode & 077) != 0)
        return QStringLiteral("its copy is not a file this program made");
    if (quint64(cs.st_dev) == j.device && quint64(cs.st_ino) == j.inode)
        return QStringLiteral("its copy is the file itself");
    return QString();
}

/// Puts back the old content of one interrupted write, unless the new one was written whole.
/// Empty when nothing needs telling. Only an entry whose copy this program made is acted on;
/// any other is set aside and told, and no file is touched.
QString recoverOne(const QString& journalPath) {
    QFile file(journalPath);
    if (!file.open(QIODevice::ReadOnly))
        return setAside(journalPath, file.errorString());
    // Two paths of the longest the system takes, in hex, and the rest with room to spare.
    constexpr qint64 MaxEntry = 64 * 1024;
    const QByteArray text = file.read(MaxEntry + 1);
    file.close();
    const std::optional<Journal> j = text.size() > MaxEntry ? std::nullopt : Journal::parse(text);
    if (!j)
        return setAside(journalPath, QStringLiteral("it cannot be read as a journal entry"));
    const QString target = NativeName::decode(j->target);
    const QString copyPath = NativeName::decode(j->copy);
    const Fd copy(openRetrying(j->copy, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    const bool copyMissing = copy.get() < 0 && errno == ENOENT;
    if (copyMissing) {
        // Cut off before its copy was begun, or after the file was whole again and its copy
        // taken away (the copy goes before the entry): nothing is left to put back.
        removeEntry(journalPath);
        return QString();
    }
    if (const QString why = foreignCopy(*j, copy.get()); !why.isEmpty())
        return setAside(journalPath, why);
    struct stat cs {};
    ::fstat(copy.get(), &cs);
    if (!j->copyWhole) {
        // The file is written only after its copy is whole: it was not touched yet.
        removeEntry(copyPath);
        removeEntry(journalPath);
        return QString();
    }
    if (qint64(cs.st_size) != j->oldSize)
        return setAside(journalPath, QStringLiteral("its copy is not whole"));
    const auto keptText = [&](const QString& why) {
        return QStringLiteral("The save of %1 was interrupted, and its old content was not put "
                              "back (%2). It is kept in %3.")
            .arg(NativeName::shown(target), why, NativeName::shown(copyPath));
    };
    const Fd fd(openRetrying(j->target, O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat ts {};
    if (fd.get() < 0)
        return keptText(systemText(errno));
    if (::fstat(fd.get(), &ts) != 0)
        return keptText(systemText(errno));
    // Another program may have saved the file since, in a new file of the same name: that is
    // left alone, and told once.
    if (!S_ISREG(ts.st_mode) || quint64(ts.st_dev) != j->device || quint64(ts.st_ino) != j->inode) {
        removeEntry(journalPath);
        return keptText(QStringLiteral("another file has taken its place since"));
    }
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    if (qint64(ts.st_size) == j->newSize && hashOfFile(fd.get(), j->newSize) == j->newHash) {
        removeEntry(journalPath);
        removeEntry(copyPath);
        return QString();
    }
    // Cut off before its first byte was written, the file needs nothing.
    const bool untouched =
        qint64(ts.st_size) == j->oldSize && sameContent(copy.get(), fd.get(), j->oldSize);
    if (!untouched && !copyContent(copy.get(), fd.get(), j->oldSize))
        return keptText(systemText(errno));
    removeEntry(journalPath);
    removeEntry(copyPath);
    if (untouched)
        return QString();
    return QStringLiteral("The save of %1 was interrupted. The file has been put back as it was "
                          "before that save.")
        .arg(NativeName::shown(target));
}

/// What the symbolic link at path leads to: the file's own path, or where the link points
/// when nothing is there yet.
QString linkTarget(const QString& path, const QByteArray& native) {
    char resolved[PATH_MAX];
    if (::realpath(native.constData(), resolved))
        return NativeName::decode(QByteArrayView(resolved));
    QByteArray points(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = ::readlink(native.constData(), points.data(), size_t(points.size()));
    if (n <= 0)
        return path;
    points.truncate(n);
    const QString pointed = NativeName::decode(points);
    return QDir::isAbsolutePath(pointed)
               ? QDir::cleanPath(pointed)
               : QDir::cleanPath(QFileInfo(path).absolutePath() + u'/' + pointed);
}

/// The replacing write for a name that Qt's QSaveFile cannot reach (a byte that is not UTF-8):
/// a new file beside the old one, with the old one's permissions, put on disk and renamed over
/// it, the folder put on disk after it. seen is the old file, null when there is none.
QString replacingWrite(const QString& path, const QString& target, const struct stat* seen,
                       QByteArrayView head, QByteArrayView body, bool* couldNotCreate) {
    const QFileInfo info(target);
    const QString temporary = info.absolutePath() + QStringLiteral("/.") +
                              entryStem(info.fileName()) + QStringLiteral(".new");
    const QByteArray native = NativeName::encode(temporary);
    const Fd fd(openRetrying(native, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (fd.get() < 0) {
        *couldNotCreate = true;
        return createError(path, systemText(errno));
    }
    const bool written = (!seen || ::fchmod(fd.get(), seen->st_mode & 07777) == 0) &&
                         writeAt(fd.get(), 0, head) && writeAt(fd.get(), head.size(), body) &&
                         ::fsync(fd.get()) == 0 &&
                         ::rename(native.constData(), NativeName::encode(target).constData()) == 0;
    if (!written) {
        const int error = errno;
        ::unlink(native.constData());
        return untouchedError(path, systemText(error));
    }
    syncFolder(info.absolutePath());
    return QString();
}

#endif

} // namespace

QString SafeWrite::recoveryFolder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/Pelmar Editor/recovery");
}

QString SafeWrite::write(const QString& path, QByteArrayView head, QByteArrayView body) {
    bool couldNotCreate = false;
#ifdef Q_OS_UNIX
    QString target = path;
    const QByteArray native = NativeName::encode(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode))
        target = linkTarget(path, native);
    const bool exists = ::stat(NativeName::encode(target).constData(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
        return createError(path, QStringLiteral("It is not a regular file."));
    if (exists && st.st_nlink > 1)
        return inPlaceWrite(path, target, st, head, body);
    const QString error =
        NativeName::hasEscapedBytes(target)
            ? replacingWrite(path, target, exists ? &st : nullptr, head, body, &couldNotCreate)
            : atomicWrite(path, target, head, body, false, &couldNotCreate);
    // A folder that takes no new file, with a file in it that may be written.
    if (couldNotCreate && exists && !folderWritable(QFileInfo(target).absolutePath()) &&
        ::access(NativeName::encode(target).constData(), W_OK) == 0)
        return inPlaceWrite(path, target, st, head, body);
    return error;
#else
    return atomicWrite(path, path, head, body, true, &couldNotCreate);
#endif
}

QStringList SafeWrite::recoverInterrupted() {
    QStringList told;
#ifdef Q_OS_UNIX
    const QDir folder(recoveryFolder());
    // A journal entry cut off while it was written came before any change to its file.
    for (const QString& name :
         folder.entryList({QStringLiteral("*.journal.part")}, QDir::Files | QDir::Hidden))
        QFile::remove(folder.filePath(name));
    const QStringList journals =
        folder.entryList({QStringLiteral("*.journal")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : journals) {
        const QString line = recoverOne(folder.filePath(name));
        if (!line.isEmpty())
            told << line;
    }
#endif
    return told;
}

bool SafeWrite::writeAll(QSaveFile& file, QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const qint64 n = file.write(bytes.data(), bytes.size());
        if (n <= 0)
            return false;
        bytes = bytes.sliced(n);
    }
    return true;
}
