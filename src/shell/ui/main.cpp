#include "platform/HostPaths.h"
#include "platform/ui/AppServices.h"
#include "platform/ui/QtPrinters.h"
#include "platform/ui/QtPrompts.h"
#include "platform/ui/QtShellOpen.h"
#include "settings/SettingsStore.h"
#include "shell/ui/MainPas.h"
#include "shell/ui/SingleInstance.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // No display name: Qt would append it to every window title.
    QApplication::setApplicationName(QStringLiteral("Pelmar Editor"));

    // A second start hands its files to the running program (absolute against this start's
    // working folder), brings it forward and ends, saving nothing.
    const QStringList arguments = app.arguments().mid(1);
    SingleInstance single;
    if (!single.claim(arguments))
        return 0;

    SettingsStore settings(SettingsStore::defaultFilePath());
    QtPrompts prompts;
    const HostPaths hostPaths(&settings);
    QtShellOpen shell(&hostPaths);
    QtPrinters printers;
    AppServices services{settings, prompts, shell, printers};
    TMainForm form(services, {arguments, QApplication::applicationDirPath()});
    prompts.setParentWidget(&form);
    single.setWindow(&form);
    QObject::connect(&single, &SingleInstance::filesRequested, &form,
                     &TMainForm::openHandedOverFiles);
    form.show();
    return app.exec();
}
