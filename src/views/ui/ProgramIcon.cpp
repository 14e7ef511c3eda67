#include "views/ui/ProgramIcon.h"

#include <QDir>

// The resource lives in a static library: it is registered by name before its first use.
static void registerIconResource() {
    Q_INIT_RESOURCE(pelmar_icons);
}

namespace ProgramIcon {

QIcon icon() {
    registerIconResource();
    QIcon icon;
    const QDir dir(QStringLiteral(":/icons"));
    for (const QString& name : dir.entryList({QStringLiteral("pelmar-editor-*.png")}, QDir::Files))
        icon.addFile(dir.filePath(name));
    return icon;
}

} // namespace ProgramIcon
