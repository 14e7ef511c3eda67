#pragma once

#include <QString>
#include <QStringView>

/// How every part of the program splits a path: the separators are "\" and "/", and the
/// colon of a drive (a letter and a colon at the start). The file name is the text after the
/// last separator, the folder the text up to and including it, the extension the text from
/// the last "." of the file name, dot included.
///
/// Those rules are for the paths the programs themselves are written with (USE, GEMFIL, drive
/// letters). A path the file system gave (a document's, a listed file's) is split by the
/// host's rules instead (the host functions below): on POSIX hosts only "/" separates, and "\"
/// is a character of a name.
class PathRules {
public:
    /// Index of the last separator, -1 when there is none.
    static qsizetype lastSeparator(QStringView path);
    static QString fileName(QStringView path);
    /// The folder part, ending in its separator; empty when the path has none.
    static QString folder(QStringView path);
    /// The extension of the file name with its dot; empty when the name has no dot.
    static QString extension(QStringView path);
    static bool hasExtension(QStringView path) { return !extension(path).isEmpty(); }
    /// Index of the host's last separator, -1 when there is none.
    static qsizetype lastHostSeparator(QStringView path);
    /// The file name of a path the file system gave: the text after the host's last separator.
    static QString hostFileName(QStringView path);
    /// The folder part of such a path, ending in its separator; empty when there is none.
    static QString hostFolder(QStringView path);
    /// True when the path begins with a drive letter and its colon.
    static bool hasDrive(QStringView path);
    /// The path as it stands when it has a drive or begins with a separator; otherwise the
    /// path taken from the folder, with "." and ".." resolved. Empty stays empty.
    static QString absoluteAt(const QString& path, const QString& folder);

    /// The name of a new document: "untitled" and its number.
    static QString untitledName(int number);
    /// True when the path is a new document's name (it begins with "untitled"). The recent
    /// files and the check for changes by other programs match the case as written; only the
    /// reuse of an untouched new document on open ignores it (Qt::CaseInsensitive).
    static bool isUntitled(QStringView path, Qt::CaseSensitivity cs = Qt::CaseSensitive);
};
