/*
 * Opens a file through the set handler when its mapped path passes the test, else through the
 * desktop.
 */
#include "platform/LaunchHere.h"

#include "platform/HostPaths.h"
#include "platform/OwnFileTypes.h"

LaunchHere::LaunchHere(ShellOpen& desktop, const HostPaths* paths, Test isOwn)
    : m_desktop(desktop), m_paths(paths),
      m_isOwn(isOwn ? std::move(isOwn) : Test(&OwnFileTypes::isOwn)) {}

void LaunchHere::open(const QString& path) {
    if (m_openHere) {
        const QString host = m_paths ? m_paths->toHost(path) : path;
        if (!host.isEmpty() && m_isOwn(host)) {
            m_openHere(host);
            return;
        }
    }
    // The desktop gets the path as written, unmapped.
    m_desktop.open(path);
}
