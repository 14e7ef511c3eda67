#include "explorer/ExplorerRules.h"

#include "platform/NativeFile.h"
#include "platform/PathRules.h"

#include <QFileInfo>

QString ExplorerRules::countText(int listedChildren) {
    return QString::number(listedChildren + 1) + QStringLiteral(":files");
}

bool ExplorerRules::launchesOnDoubleClick(const QString& caption) {
    return PathRules::hasExtension(caption);
}

bool ExplorerRules::canReload(const QString& path) {
    if (path.isEmpty())
        return false;
    return NativeFile::isFolder(path);
}
