#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

/// A file's last-write time, kept whole as the host reports it (nanoseconds where the host
/// has them), so that two readings compare equal exactly when the file was not written.
class FileTime {
public:
    /// The last-write time of whatever is at path (symbolic links followed); nullopt when
    /// nothing is there.
    static std::optional<FileTime> of(const QString& path);

    FileTime() = default;
    FileTime(qint64 seconds, qint32 nanoseconds) : m_seconds(seconds), m_nanoseconds(nanoseconds) {}

    qint64 seconds() const { return m_seconds; }
    qint32 nanoseconds() const { return m_nanoseconds; }
    /// The time in the local time zone, for messages.
    QDateTime toLocalDateTime() const;

    bool operator==(const FileTime&) const = default;

private:
    qint64 m_seconds = 0;     // since 1970-01-01 UTC
    qint32 m_nanoseconds = 0; // 0..999999999
};
