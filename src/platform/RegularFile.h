#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <limits>

#ifndef Q_OS_UNIX
#include <QFile>
#endif

/// A file opened for reading only when it is a regular file.
///
/// Opening never blocks: a FIFO, a device, a socket or a folder in the file's place is refused
/// (NotRegular), and the test is made on the descriptor that was opened, so a file swapped for
/// one of those between an earlier look and the open is refused as well.
class RegularFile {
public:
    enum class Status { Open, Missing, NotRegular, Failed };

    explicit RegularFile(const QString& path);
#ifdef Q_OS_UNIX
    /// The entry name inside the folder open as dirFd, as openat() takes it.
    RegularFile(int dirFd, const char* name);
#endif
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool isOpen() const {
        return m_status == Status::Open;
    }
    Status status() const {
        return m_status;
    }
    /// Why the file is not open (the system's reason, or notRegularText()); empty when open.
    QString errorString() const {
        return m_error;
    }
    /// The size when it was opened.
    qint64 size() const {
        return m_size;
    }

    /// Reads up to n bytes, going on after interruptions and short reads: the count read, less
    /// than n only at the end of the file; -1 on an error, with errorString() telling why.
    qint64 read(char* into, qint64 n);
    /// Reads the rest of the file, which may have grown since it was opened. False, with
    /// errorString() telling why and bytes empty, on a read error, when the file holds more
    /// than maxBytes, or when there is not enough memory for it.
    bool readAll(QByteArray& bytes, qint64 maxBytes = std::numeric_limits<qint64>::max());
    /// Goes back to the start of the file, to read it again; false with errorString() telling
    /// why when it cannot.
    bool rewind();

    static QString notRegularText();
    static QString tooLargeText(qint64 maxBytes);
    static QString noMemoryText();

private:
#ifdef Q_OS_UNIX
    void opened(int fd);
    int m_fd = -1;
#else
    QFile m_file;
#endif
    Status m_status = Status::Failed;
    QString m_error;
    qint64 m_size = 0;
};
