#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

/// Which file a path names: the device and file number of what it leads to, and whether the
/// path itself is a symbolic link. Two paths name the same file when both lead to the same
/// device and file number.
class FileIdentity {
public:
    /// What path names now (links followed); nullopt when nothing is there. Where the host
    /// tells no file numbers, the resolved path (letter case folded) stands for them.
    static std::optional<FileIdentity> of(const QString& path);
#ifdef Q_OS_UNIX
    /// What the entry name of the folder open as folderFd leads to (links followed); nullopt
    /// when nothing is there.
    static std::optional<FileIdentity> at(int folderFd, const char* name);
#endif

    /// Whether two paths name one document: equal texts do; paths that both lead to something
    /// do exactly when it is the same file (another name of a folder on the way, "..", a
    /// symbolic link, a hard link); texts that differ only in letter case do when one of them
    /// does not exist as written (programs written on a case-blind system name their files in
    /// any case); other texts never do.
    static bool sameDocument(const QString& a, const QString& b);

    /// An absolute path without "." or ".." segments and doubled separators that names what
    /// the path names. The text alone decides, except where a ".." follows a symbolic link to
    /// a folder (it leads to the folder above the link's target, not back to where the link
    /// is): there the folder is named by its own path, links resolved.
    static QString cleanPath(const QString& absolute);

    quint64 device() const {
        return m_device;
    }
    quint64 file() const {
        return m_file;
    }
    bool isLink() const {
        return m_link;
    }
    /// What it leads to is a folder.
    bool isFolder() const {
        return m_folder;
    }
    /// Same device and file number.
    bool sameFile(const FileIdentity& other) const {
        return m_device == other.m_device && m_file == other.m_file;
    }
    bool operator==(const FileIdentity& other) const {
        return sameFile(other);
    }

private:
    quint64 m_device = 0;
    quint64 m_file = 0;
    bool m_link = false;
    bool m_folder = false;
};
