#include "documents/DocumentFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <new>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace {

QString openError(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason);
}

QString createError(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason);
}

QString readError(const QString& path, const QString& reason) {
    return QStringLiteral("Error reading file \"%1\". %2").arg(path, reason);
}

QString writeError(const QString& path, const QString& reason) {
    return QStringLiteral("Error writing file \"%1\". %2").arg(path, reason);
}

bool isRegularFile(QFile& file) {
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::fstat(file.handle(), &st) != 0)
        return false;
    return S_ISREG(st.st_mode);
#else
    return QFileInfo(file.fileName()).isFile();
#endif
}

// A large buffer is filled page by page as the read copies into it; huge pages make that
// several times cheaper where the system offers them on request.
void preferHugePages(QByteArray& bytes) {
#ifdef Q_OS_LINUX
    constexpr quintptr Huge = 2 * 1024 * 1024;
    if (bytes.size() < qsizetype(4 * Huge))
        return;
    const auto begin = (quintptr(bytes.data()) + Huge - 1) & ~(Huge - 1);
    const auto end = (quintptr(bytes.data()) + quintptr(bytes.size())) & ~(Huge - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(bytes);
#endif
}

// Reads until the end of the file: it may have changed size since it was measured.
bool readAll(QFile& file, QByteArray& bytes) {
    const qint64 expected = file.size();
    bytes.resize(expected);
    preferHugePages(bytes);
    qint64 got = 0;
    while (got < expected) {
        const qint64 n = file.read(bytes.data() + got, expected - got);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    if (got < expected)
        return true;
    char more[65536];
    for (;;) {
        const qint64 n = file.read(more, sizeof more);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        bytes.append(more, n);
    }
}

// Writes everything, going on after a short write so that the system reports why it stopped.
bool writeAll(QSaveFile& file, QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const qint64 n = file.write(bytes.data(), bytes.size());
        if (n <= 0)
            return false;
        bytes = bytes.sliced(n);
    }
    return true;
}

} // namespace

DocumentFile::Loaded DocumentFile::load(const QString& path) {
    Loaded result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        result.error = openError(path, file.errorString());
        return result;
    }
    if (!isRegularFile(file)) {
        result.error = openError(path, QStringLiteral("It is not a regular file."));
        return result;
    }
    try {
        if (!readAll(file, result.bytes)) {
            result.error = readError(path, file.errorString());
            result.bytes.clear();
            return result;
        }
    } catch (const std::bad_alloc&) {
        result.bytes = QByteArray();
        result.error = readError(path, QStringLiteral("Not enough memory."));
        return result;
    }
    result.format = TextFormat::detect(result.bytes);
    return result;
}

QString DocumentFile::save(const QString& path, QByteArrayView buffer, const TextFormat& format) {
    return save(path, format.bom ? TextFormat::Utf8Bom : QByteArrayView(), buffer);
}

QString DocumentFile::save(const QString& path, QByteArrayView bytes) {
    return save(path, QByteArrayView(), bytes);
}

QString DocumentFile::save(const QString& path, QByteArrayView head, QByteArrayView body) {
    QSaveFile file(path);
    // QSaveFile writes in place only when it may not create its temporary file in the folder.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return createError(path, file.errorString());
    if (!writeAll(file, head) || !writeAll(file, body)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return writeError(path, reason);
    }
    if (!file.commit())
        return writeError(path, file.errorString());
    return QString();
}
