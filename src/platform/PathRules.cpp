/*
 * Splits paths by two sets of rules: lastSeparator serves the paths written in programs,
 * lastHostSeparator those of the file system. The name and folder functions cut just after the
 * index found, so a result of -1 gives the whole path as name and an empty folder.
 */
#include "platform/PathRules.h"

#include <QDir>

bool PathRules::hasDrive(QStringView path) {
    if (path.size() < 2 || path[1] != u':')
        return false;
    const char16_t c = path[0].unicode();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

QString PathRules::absoluteAt(const QString& path, const QString& folder) {
    if (path.isEmpty() || hasDrive(path) || path.startsWith(u'/') || path.startsWith(u'\\'))
        return path;
    return QDir::cleanPath(QDir(folder).absoluteFilePath(path));
}

qsizetype PathRules::lastSeparator(QStringView path) {
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (path[i] == u'\\' || path[i] == u'/')
            return i;
    }
    // Without a slash the drive's colon separates: "C:a.src" gives 1, so the folder is "C:" and
    // the name "a.src".
    return hasDrive(path) ? 1 : -1;
}

qsizetype PathRules::lastHostSeparator(QStringView path) {
#ifdef Q_OS_WIN
    return lastSeparator(path);
#else
    return path.lastIndexOf(u'/');
#endif
}

QString PathRules::hostFileName(QStringView path) {
    return path.mid(lastHostSeparator(path) + 1).toString();
}

QString PathRules::hostFolder(QStringView path) {
    return path.left(lastHostSeparator(path) + 1).toString();
}

QString PathRules::fileName(QStringView path) {
    return path.mid(lastSeparator(path) + 1).toString();
}

QString PathRules::folder(QStringView path) {
    return path.left(lastSeparator(path) + 1).toString();
}

QString PathRules::extension(QStringView path) {
    const qsizetype start = lastSeparator(path) + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot before the name belongs to a folder: in "a.b/c" the name starts at 4 and the dot is at
    // 1, so there is no extension.
    return dot >= start ? path.mid(dot).toString() : QString();
}

QString PathRules::untitledName(int number) {
    return QStringLiteral("untitled") + QString::number(number);
}

bool PathRules::isUntitled(QStringView path, Qt::CaseSensitivity cs) {
    return path.startsWith(u"untitled", cs);
}
