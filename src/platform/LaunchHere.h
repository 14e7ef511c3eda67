#pragma once

#include "platform/ShellOpen.h"

#include <functional>

class HostPaths;

/// Launching as on the home platform, where this program is registered for its own file
/// types: a file of one of them opens in this window; everything else goes to the desktop.
class LaunchHere : public ShellOpen {
public:
    using Test = std::function<bool(const QString& path)>;
    using Open = std::function<void(const QString& path)>;

    /// Paths are mapped through paths (drive letters, letter case) when given; isOwn decides
    /// which files open here (OwnFileTypes::isOwn unless given).
    explicit LaunchHere(ShellOpen& desktop, const HostPaths* paths = nullptr, Test isOwn = {});

    void setHostPaths(const HostPaths* paths) { m_paths = paths; }
    /// Where a file of our own types goes; until it is set, every file goes to the desktop.
    void setOpenHere(Open openHere) { m_openHere = std::move(openHere); }

    void open(const QString& path) override;
    bool openUrl(const QString& url) override { return m_desktop.openUrl(url); }

private:
    ShellOpen& m_desktop;
    const HostPaths* m_paths;
    Test m_isOwn;
    Open m_openHere;
};
