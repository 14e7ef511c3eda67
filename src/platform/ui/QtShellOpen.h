#pragma once

#include "platform/ShellOpen.h"

/// The desktop's default action on a local path.
class QtShellOpen : public ShellOpen {
public:
    void open(const QString& path) override;
};
