#pragma once

#include <QString>

#include <functional>

/// The entries of one folder as the file system lists them, in its own order, names as its
/// bytes (NativeName turns them into text). The folder is opened without waiting, so a FIFO
/// or a device in its place is refused at once, and is held open while the reader lives, so
/// that its entries can be looked at through it (openat, fstatat, FileIdentity::at) even when
/// the folder is renamed meanwhile. Both the explorer's listing and the finder's walk read
/// their folders through it.
class DirectoryReader {
public:
    /// What an entry is, as the folder's listing tells it (Unknown where the file system does
    /// not say; a link is not followed).
    enum class Kind { File, Folder, Link, Unknown };

    explicit DirectoryReader(const QString& folder);
#ifdef Q_OS_UNIX
    /// The folder named name inside the folder open as parentFd.
    DirectoryReader(int parentFd, const char* name);
#endif
    ~DirectoryReader();
    DirectoryReader(const DirectoryReader&) = delete;
    DirectoryReader& operator=(const DirectoryReader&) = delete;

    bool isOpen() const {
        return m_fd >= 0;
    }
    /// The open folder; -1 when it could not be opened.
    int fd() const {
        return m_fd;
    }
    /// Hands the open folder over to the caller, who closes it.
    int release();

    /// Calls each(name, kind) for every entry but "." and "..", until it returns false or the
    /// entries are done; name is valid during the call only. Reads the folder from where it
    /// stands, once.
    void forEach(const std::function<bool(const char* name, Kind kind)>& each);

    /// Whether the entry leads to a folder, links followed.
    bool leadsToFolder(const char* name) const;

private:
    int m_fd = -1;
};
