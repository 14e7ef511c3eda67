/*
 * Opens a folder as a descriptor and streams its entries to a callback; where there is no POSIX,
 * stubs stay closed and list nothing. The descriptor is the state the methods share: the
 * constructors fill it, forEach reads on from its position, leadsToFolder looks names up relative
 * to it, and release or the destructor ends the ownership. On Linux forEach parses the kernel's
 * records itself, elsewhere on Unix it goes through readdir.
 */
#include "platform/DirectoryReader.h"

#include "platform/NativeName.h"

#include <memory>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/syscall.h>
#endif
#endif

#ifdef Q_OS_UNIX

namespace {

// O_NONBLOCK keeps the open of a FIFO or a device in the folder's place from waiting; it means
// nothing for a folder.
constexpr int kOpenFlags = O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC;

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

DirectoryReader::Kind kindOf(unsigned char type) {
    switch (type) {
    case DT_DIR:
        return DirectoryReader::Kind::Folder;
    case DT_LNK:
        return DirectoryReader::Kind::Link;
    case DT_UNKNOWN:
        return DirectoryReader::Kind::Unknown;
    default:
        return DirectoryReader::Kind::File;
    }
}

int openRetrying(int at, const char* name) {
    int fd;
    do {
        fd = ::openat(at, name, kOpenFlags);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

DirectoryReader::DirectoryReader(const QString& folder) {
    if (!folder.isEmpty())
        m_fd = openRetrying(AT_FDCWD, NativeName::encode(folder).constData());
}

DirectoryReader::DirectoryReader(int parentFd, const char* name)
    : m_fd(openRetrying(parentFd, name)) {}

DirectoryReader::~DirectoryReader() {
    if (m_fd >= 0)
        ::close(m_fd);
}

// With m_fd back at -1 the destructor closes nothing, and a later forEach or leadsToFolder finds
// no folder.
int DirectoryReader::release() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

void DirectoryReader::forEach(const std::function<bool(const char*, Kind)>& each) {
    if (m_fd < 0)
        return;
#ifdef Q_OS_LINUX
    // The system call itself, into a buffer of the thread's own: no allocation per folder.
    // A reader used again from inside another's call gets a buffer of its own.
    struct Raw {
        quint64 ino;
        qint64 offset;
        unsigned short length;
        unsigned char type;
        char name[1];
    };
    constexpr size_t kBuffer = 32768;
    alignas(8) static thread_local char shared[kBuffer];
    static thread_local bool busy = false;
    std::unique_ptr<char[]> own;
    char* buffer = shared;
    if (busy) {
        own.reset(new char[kBuffer]);
        buffer = own.get();
    }
    // Puts the earlier value back instead of false: when a nested call ends, the outer one is
    // still reading from the shared buffer. As a destructor it also runs when each throws.
    struct Busy {
        bool was = busy;
        Busy() { busy = true; }
        ~Busy() { busy = was; }
    } inUse;
    bool more = true;
    while (more) {
        const long n = ::syscall(SYS_getdents64, m_fd, buffer, kBuffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        // Records differ in length, so each one tells where the next begins: with n = 56 and
        // records of 24 and 32 bytes, at goes 0, 24, 56.
        for (long at = 0; at < n && more;) {
            const auto* d = reinterpret_cast<const Raw*>(buffer + at);
            const char* name = static_cast<const char*>(d->name);
            if (!isDotOrDotDot(name))
                more = each(name, kindOf(d->type));
            at += d->length;
        }
    }
#else
    // fdopendir takes its descriptor over: it reads a copy, so the folder stays open here.
    const int readFd = ::dup(m_fd);
    DIR* dir = readFd >= 0 ? ::fdopendir(readFd) : nullptr;
    // Once fdopendir succeeds, closedir closes the copy; when it fails, the copy is still ours to
    // close.
    if (!dir) {
        if (readFd >= 0)
            ::close(readFd);
        return;
    }
    while (const dirent* d = ::readdir(dir))
        if (!isDotOrDotDot(d->d_name) && !each(d->d_name, kindOf((unsigned char)d->d_type)))
            break;
    ::closedir(dir);
#endif
}

bool DirectoryReader::leadsToFolder(const char* name) const {
    // Flags of 0 make fstatat follow links, so a link whose target is gone gives false.
    struct stat st {};
    return m_fd >= 0 && ::fstatat(m_fd, name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

#else

DirectoryReader::DirectoryReader(const QString&) {}
DirectoryReader::~DirectoryReader() = default;
int DirectoryReader::release() {
    return -1;
}
void DirectoryReader::forEach(const std::function<bool(const char*, Kind)>&) {}
bool DirectoryReader::leadsToFolder(const char*) const {
    return false;
}

#endif
