#include "documents/SafeWrite.h"
#include "platform/HostPaths.h"
#include "platform/ui/AppServices.h"
#include "platform/ui/QtPrinters.h"
#include "platform/ui/QtPrompts.h"
#include "platform/ui/QtShellOpen.h"
#include "settings/SettingsStore.h"
#include "shell/ui/MainPas.h"
#include "shell/ui/SingleInstance.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelmar Editor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Pelmar Editor"));

    // A second start brings the running window forward and ends, saving nothing.
    SingleInstance single;
    if (!single.claim())
        return 0;

    // A save cut off by a crash or a kill gets its file's old content back before anything
    // opens it.
    const QStringList recovered = SafeWrite::recoverInterrupted();

    SettingsStore settings(SettingsStore::defaultFilePath());
    QtPrompts prompts;
    const HostPaths hostPaths(&settings);
    QtShellOpen shell(&hostPaths);
    QtPrinters printers;
    AppServices services{settings, prompts, shell, printers};
    TMainForm form(services, {app.arguments().mid(1), QApplication::applicationDirPath()});
    prompts.setParentWidget(&form);
    single.setWindow(&form);
    form.show();
    if (!recovered.isEmpty())
        QTimer::singleShot(0, &form, [&prompts, recovered] {
            prompts.notice(recovered.join(QStringLiteral("\n")));
        });
    return app.exec();
}
