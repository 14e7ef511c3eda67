#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

/// Writes the bytes to the file (replacing it), making the folders on the way; gives the path.
inline QString writeFile(const QString& path, const QByteArray& bytes = {}) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        QTest::qFail(qPrintable(QStringLiteral("cannot write ") + path), __FILE__, __LINE__);
    return path;
}

/// The file's bytes, or "<unreadable>".
inline QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return f.readAll();
}

/// A temporary folder, removed with the object, to write files into and read them back.
/// Relative paths are taken from its root; absolute ones as they are.
class TempTree {
public:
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
        QDir().mkpath(p);
        return p;
    }

private:
    QTemporaryDir m_dir;
};
