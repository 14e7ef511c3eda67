/*
 * Sets the name, the desktop entry's name (without ".desktop") and the icon through static
 * setters.
 */
#include "shell/ui/ApplicationIdentity.h"

#include "views/ui/ProgramIcon.h"

#include <QApplication>

void applyApplicationIdentity() {
    QApplication::setApplicationName(QStringLiteral("Pelmar Editor"));
    QApplication::setDesktopFileName(QStringLiteral("pelmar-editor"));
    QApplication::setWindowIcon(ProgramIcon::icon());
}
