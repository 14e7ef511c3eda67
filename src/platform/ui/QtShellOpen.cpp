#include "platform/ui/QtShellOpen.h"

#include "platform/HostPaths.h"
#include "platform/NativeFile.h"
#include "platform/NativeName.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

void QtShellOpen::open(const QString& path) {
    const QString host = m_paths ? m_paths->toHost(path) : path;
    if (host.isEmpty() || !NativeFile::exists(host))
        return;
    // The address carries the name's own bytes, one that is not UTF-8 too.
    QDesktopServices::openUrl(QUrl::fromEncoded(
        "file://" +
        NativeName::encode(QDir::cleanPath(QDir().absoluteFilePath(host))).toPercentEncoding("/")));
}

bool QtShellOpen::openUrl(const QString& url) {
    return QDesktopServices::openUrl(QUrl(url));
}
