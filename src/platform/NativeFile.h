#pragma once

#include <QString>
#include <QtGlobal>

/// What the file system says about a path, asked by the path's own bytes (NativeName), so that
/// a name holding a byte that is not UTF-8 is reached as any other: Qt's QFileInfo and QFile
/// cannot reach such a name. Links are followed.
class NativeFile {
public:
    static bool exists(const QString& path);
    /// A regular file (not a folder, device, FIFO or socket).
    static bool isFile(const QString& path);
    static bool isFolder(const QString& path);
    /// The size of a regular file; -1 when path names none.
    static qint64 size(const QString& path);
    /// Takes the name away (a file or a link, never a folder). False when nothing was removed.
    static bool remove(const QString& path);
    /// Where the symbolic link at path points, as written in it; empty when path is no link.
    static QString linkTarget(const QString& path);
};
