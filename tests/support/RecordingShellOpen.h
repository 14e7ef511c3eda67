#pragma once

#include "platform/ShellOpen.h"

#include <QStringList>

/// Records the paths handed to the desktop instead of opening them.
class RecordingShellOpen : public ShellOpen {
public:
    QStringList opened;
    void open(const QString& path) override { opened << path; }
};
