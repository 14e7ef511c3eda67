#include "documents/DocumentFile.h"

#include "documents/SafeWrite.h"
#include "platform/RegularFile.h"

#include <QLocale>

#include <new>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace {

QString openError(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason);
}

QString readError(const QString& path, const QString& reason) {
    return QStringLiteral("Error reading file \"%1\". %2").arg(path, reason);
}

} // namespace

QString DocumentFile::tooLargeText(qint64 size) {
    const QLocale c = QLocale::c();
    return QStringLiteral("It holds %1 bytes; the editor holds at most %2.")
        .arg(c.toString(size), c.toString(MaxBytes));
}

namespace {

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

// Reads until the end of the file: it may have changed size since it was measured. False with
// the reason when it cannot be read or grew beyond what the editor holds.
bool readAll(RegularFile& file, QByteArray& bytes, QString& reason) {
    const qint64 expected = file.size();
    bytes.resize(expected);
    preferHugePages(bytes);
    qint64 got = 0;
    while (got < expected) {
        const qint64 n = file.read(bytes.data() + got, expected - got);
        if (n < 0) {
            reason = file.errorString();
            return false;
        }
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
        if (n < 0) {
            reason = file.errorString();
            return false;
        }
        if (n == 0)
            return true;
        if (bytes.size() + n > DocumentFile::MaxBytes) {
            reason = DocumentFile::tooLargeText(bytes.size() + n);
            return false;
        }
        bytes.append(more, n);
    }
}

} // namespace

DocumentFile::Loaded DocumentFile::load(const QString& path) {
    Loaded result;
    // Anything but a regular file (a FIFO, a device) is refused without waiting on it.
    RegularFile file(path);
    if (!file.isOpen()) {
        result.error = openError(path, file.errorString());
        return result;
    }
    if (file.size() > MaxBytes) {
        result.error = openError(path, tooLargeText(file.size()));
        return result;
    }
    try {
        QString reason;
        if (!readAll(file, result.bytes, reason)) {
            result.error = readError(path, reason);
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
    return SafeWrite::write(path, head, body);
}
