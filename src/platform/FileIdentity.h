#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

/// Which file a path names: the device and file number of what it leads to, and whether the
/// path itself is a symbolic link. Two paths name the same file when both lead to the same
/// device and file number.
class FileIdentity {
public:
    /// What path names now (links followed); nullopt when nothing is there, or where the host
    /// does not tell file numbers.
    static std::optional<FileIdentity> of(const QString& path);

    /// Whether two paths name one document: equal texts do; texts that differ only in letter
    /// case do when they lead to the same file, or when one of them does not exist as written
    /// (programs written on a case-blind system name their files in any case); other texts
    /// never do.
    static bool sameDocument(const QString& a, const QString& b);

    quint64 device() const { return m_device; }
    quint64 file() const { return m_file; }
    bool isLink() const { return m_link; }
    /// Same device and file number.
    bool sameFile(const FileIdentity& other) const {
        return m_device == other.m_device && m_file == other.m_file;
    }

private:
    quint64 m_device = 0;
    quint64 m_file = 0;
    bool m_link = false;
};
