/*
 * Decides whether a file is of one of the program's own types, and makes the definitions of those
 * types visible to the MIME database. readDefinitionsBeside works by changing XDG_DATA_DIRS for
 * this process, which is why it has to run before isOwn first asks the database.
 */
#include "platform/OwnFileTypes.h"

#include "platform/NativeFile.h"
#include "platform/NativeName.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>

namespace {
// Relative to a data folder, the same place below each folder that the MIME database searches.
const char* const kDefinitions = "mime/packages/pelmar-editor.xml";
} // namespace

QStringList OwnFileTypes::names() {
    return {QStringLiteral("text/x-compac-ii-source"), QStringLiteral("text/x-compac-ii-use"),
            QStringLiteral("text/x-compac-ii-list"), QStringLiteral("text/x-compac-ii-listing"),
            QStringLiteral("text/x-nc-tape")};
}

bool OwnFileTypes::isOwn(const QString& path) {
    if (!NativeFile::isFile(path))
        return false;
    QMimeType type;
    if (NativeName::hasEscapedBytes(path)) {
        // The database reads the file through Qt, which cannot reach such a name: it is given
        // the first bytes itself.
        RegularFile file(path);
        QByteArray head(512, Qt::Uninitialized);
        // read gives -1 when the file could not be opened or read; qMax turns that into an empty
        // head, so the name alone then decides.
        head.truncate(qMax<qint64>(file.read(head.data(), head.size()), 0));
        type = QMimeDatabase().mimeTypeForFileNameAndData(path, head);
    } else {
        type = QMimeDatabase().mimeTypeForFile(path);
    }
    for (const QString& own : names())
        if (type.inherits(own))
            return true;
    return false;
}

QString OwnFileTypes::readDefinitionsBeside(const QString& programFolder) {
    const QDir program(programFolder);
    for (const QString& candidate :
         {program.absolutePath(), program.absoluteFilePath(QStringLiteral("../share"))}) {
        // Cleaned so that it compares equal with the known folders: "/opt/app/bin/../share"
        // becomes "/opt/app/share".
        const QString data = QDir::cleanPath(candidate);
        if (!QFileInfo::exists(data + QLatin1Char('/') + QLatin1String(kDefinitions)))
            continue;
        const QStringList known =
            QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
        for (const QString& k : known)
            if (QDir::cleanPath(k) == data)
                return {};
        QByteArray dirs = qgetenv("XDG_DATA_DIRS");
        if (dirs.isEmpty())
            dirs = "/usr/local/share:/usr/share"; // the default when it is unset
        // The existing folders stay in the list after ours. Setting ours alone would hide the
        // system's types, which is also why the default is spelled out above.
        qputenv("XDG_DATA_DIRS", NativeName::encode(data) + ':' + dirs);
        return data;
    }
    return {};
}
