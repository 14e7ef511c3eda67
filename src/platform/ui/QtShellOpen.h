#pragma once

#include "platform/ShellOpen.h"

class HostPaths;

/// The desktop's default action on a local path. Paths in the programs' own form (drive
/// letters, "\") are mapped onto the host first; a path that names nothing is passed over
/// silently, as the desktop's own "nothing happens" for a file that is not there.
class QtShellOpen : public ShellOpen {
public:
    explicit QtShellOpen(const HostPaths* paths = nullptr) : m_paths(paths) {}
    void open(const QString& path) override;
    bool openUrl(const QString& url) override;

private:
    const HostPaths* m_paths;
};
