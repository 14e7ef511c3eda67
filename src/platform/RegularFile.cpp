/*
 * Opens a path for reading only if it is a regular file, and reads it whole or in pieces. On Unix
 * both constructors hand their descriptor to opened, which alone decides the status and whether
 * the descriptor is kept; elsewhere QFile does the work. read moves one shared position, which
 * readAll continues from, so rewind is needed before reading the content again. Failures leave
 * their text in m_error.
 */
#include "platform/RegularFile.h"

#include "platform/NativeName.h"

#include <new>

#ifdef Q_OS_UNIX
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#endif

QString RegularFile::notRegularText() {
    return QStringLiteral("It is not a regular file.");
}

QString RegularFile::tooLargeText(qint64 maxBytes) {
    return QStringLiteral("It is larger than the %1 bytes that can be held.").arg(maxBytes);
}

QString RegularFile::noMemoryText() {
    return QStringLiteral("Not enough memory.");
}

// Reads from the current position to the end. On failure bytes is left empty, so a partial content
// is never handed out; when the file is not open, the error text from opening stays.
bool RegularFile::readAll(QByteArray& bytes, qint64 maxBytes) {
    bytes = QByteArray();
    if (!isOpen())
        return false;
    try {
        // One byte beyond the expected size tells whether the file grew since it was opened.
        const qint64 cap = maxBytes < std::numeric_limits<qint64>::max() ? maxBytes + 1 : maxBytes;
        // room is the total size wanted, not the size of the next read. A file of 100 bytes gets
        // 101; reading 100 leaves it short, which proves the end without another round.
        qint64 room = qMin(qMax<qint64>(m_size, 0) + 1, cap);
        for (;;) {
            const qint64 at = bytes.size();
            bytes.resize(room);
            const qint64 n = read(bytes.data() + at, room - at);
            if (n < 0) {
                bytes = QByteArray();
                return false;
            }
            bytes.truncate(at + n);
            // Tested before the end of the file, since a full buffer at the cap means there is too
            // much. This also ends the loop: room cannot grow beyond cap.
            if (bytes.size() > maxBytes) {
                bytes = QByteArray();
                m_error = tooLargeText(maxBytes);
                return false;
            }
            if (bytes.size() < room)
                return true;
            // The file was longer than its size said. Growing by half, and by at least 65536,
            // keeps the number of rounds low: 101 becomes 65637.
            room = qMin(room + qMax<qint64>(room / 2, 65536), cap);
        }
    } catch (const std::bad_alloc&) {
        // Releases the partial buffer before the error text is made, as memory is short here.
        bytes = QByteArray();
        m_error = noMemoryText();
        return false;
    }
}

#ifdef Q_OS_UNIX

namespace {

QString systemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// O_NONBLOCK keeps the open of a FIFO without a writer, or of a device, from waiting; it
// means nothing for a regular file. O_NOCTTY keeps a terminal from becoming ours.
constexpr int kOpenFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

} // namespace

RegularFile::RegularFile(const QString& path) {
    const QByteArray native = NativeName::encode(path);
    int fd;
    do {
        // A signal can interrupt the open before it has done anything; it is then simply tried
        // again.
        fd = ::open(native.constData(), kOpenFlags);
    } while (fd < 0 && errno == EINTR);
    opened(fd);
}

// Opens name relative to the folder open as dirFd. The name is passed on as raw bytes, without
// NativeName, and dirFd stays the caller's to close.
RegularFile::RegularFile(int dirFd, const char* name) {
    int fd;
    do {
        fd = ::openat(dirFd, name, kOpenFlags);
    } while (fd < 0 && errno == EINTR);
    opened(fd);
}

// Takes over fd: it is either kept in m_fd for the destructor to close, or closed here.
void RegularFile::opened(int fd) {
    if (fd < 0) {
        // Saved first, since later calls may change errno. ENOTDIR counts as missing too: a part
        // of the path is not a folder, so nothing can lie below it.
        const int error = errno;
        m_status = error == ENOENT || error == ENOTDIR ? Status::Missing : Status::Failed;
        m_error = systemText(error);
        return;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the kind and size belong to the very file that
    // will be read, even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        m_error = systemText(errno);
        ::close(fd);
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        m_status = Status::NotRegular;
        m_error = notRegularText();
        return;
    }
    // Reads of a regular file do not take the flag into account, but the descriptor is
    // handed on as a plain blocking one all the same.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    m_fd = fd;
    m_size = qint64(st.st_size);
    m_status = Status::Open;
}

RegularFile::~RegularFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

// Goes on until n bytes are there or the file ends, as one system read may give fewer. A result
// below n therefore means the end, which readAll relies on; -1 means an error, even if some bytes
// had already arrived.
qint64 RegularFile::read(char* into, qint64 n) {
    if (m_fd < 0)
        return -1;
    qint64 got = 0;
    while (got < n) {
        const ssize_t r = ::read(m_fd, into + got, size_t(n - got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0) {
            m_error = systemText(errno);
            return -1;
        }
        if (r == 0)
            break;
        got += r;
    }
    return got;
}

bool RegularFile::rewind() {
    if (m_fd < 0)
        return false;
    if (::lseek(m_fd, 0, SEEK_SET) != 0) {
        m_error = systemText(errno);
        return false;
    }
    return true;
}

#else

RegularFile::RegularFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        m_status = Status::Missing;
        m_error = QStringLiteral("The system cannot find the file specified.");
        return;
    }
    // Tested before opening, so that a folder is reported as not regular instead of as a failed
    // open.
    if (!info.isFile()) {
        m_status = Status::NotRegular;
        m_error = notRegularText();
        return;
    }
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        m_error = m_file.errorString();
        return;
    }
    m_size = m_file.size();
    m_status = Status::Open;
}

RegularFile::~RegularFile() = default;

bool RegularFile::rewind() {
    if (!m_file.seek(0)) {
        m_error = m_file.errorString();
        return false;
    }
    return true;
}

// Keeps the same contract as the Unix version: fewer than n bytes means the end of the file.
qint64 RegularFile::read(char* into, qint64 n) {
    qint64 got = 0;
    while (got < n) {
        const qint64 r = m_file.read(into + got, n - got);
        if (r < 0) {
            m_error = m_file.errorString();
            return -1;
        }
        if (r == 0)
            break;
        got += r;
    }
    return got;
}

#endif
