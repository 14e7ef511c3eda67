/*
 * Hands paths and URLs to the desktop; open() reports nothing back, while openUrl() returns
 * whether the desktop service took the URL.
 */
#include "platform/ui/QtShellOpen.h"

#include "platform/HostPaths.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

void QtShellOpen::open(const QString& path) {
    const QString host = m_paths ? m_paths->toHost(path) : path;
    if (host.isEmpty() || !QFileInfo::exists(host))
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(host));
}

bool QtShellOpen::openUrl(const QString& url) {
    return QDesktopServices::openUrl(QUrl(url));
}
