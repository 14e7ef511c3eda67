#pragma once

#include <QString>

/// The desktop's default action on a path: a document opens in its program, a folder in
/// a file browser. The result is not examined.
class ShellOpen {
public:
    virtual ~ShellOpen() = default;
    virtual void open(const QString& path) = 0;
    /// Hands an address (a web page, "mailto:") to the desktop; false when nothing took it.
    virtual bool openUrl(const QString& url) = 0;
};
