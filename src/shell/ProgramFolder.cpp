/*
 * Finds the program's data folder by looking at the disk, with the executable's folder as the last
 * resort.
 */
#include "shell/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace ProgramFolder {

QString locate(const QString& executableFolder) {
    const QDir here(executableFolder);
    if (QFileInfo(here.filePath(QStringLiteral("readme.txt"))).isFile())
        return executableFolder;
    const QString installed =
        QDir::cleanPath(here.filePath(QStringLiteral(PELMAR_DATA_FROM_BINARIES)));
    // A path that is a file does not count.
    if (QFileInfo(installed).isDir())
        return installed;
    return executableFolder;
}

} // namespace ProgramFolder
