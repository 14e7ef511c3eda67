#pragma once

#include "platform/NativeName.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

/// Writes the bytes to the file (replacing it), making the folders on the way; gives the path.
/// A name holding a byte that is not UTF-8 (NativeName) is written by its bytes, in a folder
/// that is there.
inline QString writeFile(const QString& path, const QByteArray& bytes = {}) {
    if (NativeName::hasEscapedBytes(path)) {
        const int fd = ::open(NativeName::encode(path).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool written = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) ==
                                            ssize_t(bytes.size());
        if (fd < 0 || ::close(fd) != 0 || !written)
            QTest::qFail(qPrintable(QStringLiteral("cannot write ") + NativeName::shown(path)),
                         __FILE__, __LINE__);
        return path;
    }
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        QTest::qFail(qPrintable(QStringLiteral("cannot write ") + path), __FILE__, __LINE__);
    return path;
}

/// The file's bytes, or "<unreadable>".
inline QByteArray readFile(const QString& path) {
    if (NativeName::hasEscapedBytes(path)) {
        const int fd = ::open(NativeName::encode(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return "<unreadable>";
        QByteArray bytes;
        char buffer[65536];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, n);
        ::close(fd);
        return bytes;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return f.readAll();
}

/// Takes the folder and everything in it away by their bytes: Qt's own removal cannot reach a
/// name holding a byte that is not UTF-8.
inline void removeTree(const QString& root) {
    ::nftw(
        QFile::encodeName(root).constData(),
        [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p), 0; }, 16,
        FTW_DEPTH | FTW_PHYS);
}

/// A temporary folder, removed with the object, to write files into and read them back.
/// Relative paths are taken from its root; absolute ones as they are.
class TempTree {
public:
    TempTree() = default;
    ~TempTree() {
        if (m_dir.isValid())
            removeTree(m_dir.path());
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString root() const { return m_dir.path(); }
    QString path(const QString& rel) const {
        return QDir::isAbsolutePath(rel) ? rel : m_dir.filePath(rel);
    }

    /// Writes the bytes (replacing the file), making the folders on the way; gives the path.
    QString write(const QString& rel, const QByteArray& bytes = {}) const {
        return writeFile(path(rel), bytes);
    }
    /// The file's bytes, or "<unreadable>".
    QByteArray read(const QString& rel) const { return readFile(path(rel)); }
    QString mkdir(const QString& rel) const {
        const QString p = path(rel);
        if (NativeName::hasEscapedBytes(p))
            ::mkdir(NativeName::encode(p).constData(), 0755); // its folder is there
        else
            QDir().mkpath(p);
        return p;
    }

private:
    QTemporaryDir m_dir;
};
