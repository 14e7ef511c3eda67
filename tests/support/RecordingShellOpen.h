#pragma once

#include "platform/ShellOpen.h"

#include <QStringList>

/// Records the paths handed to the desktop instead of opening them.
class RecordingShellOpen : public ShellOpen {
public:
    QStringList opened;
    QStringList urls;
    bool urlsOpen = true; ///< false stands for a desktop without a browser
    void open(const QString& path) override { opened << path; }
    bool openUrl(const QString& url) override {
        urls << url;
        return urlsOpen;
    }
};
