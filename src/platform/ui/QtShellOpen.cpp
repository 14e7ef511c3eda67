#include "platform/ui/QtShellOpen.h"

#include <QDesktopServices>
#include <QUrl>

void QtShellOpen::open(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
