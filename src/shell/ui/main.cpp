#include "files/SafeWrite.h"
#include "platform/HostPaths.h"
#include "platform/NativeName.h"
#include "platform/OwnFileTypes.h"
#include "platform/ui/AppServices.h"
#include "platform/ui/QtPrinters.h"
#include "platform/ui/QtPrompts.h"
#include "platform/ui/QtShellOpen.h"
#include "settings/SettingsStore.h"
#include "shell/EditorCommandLine.h"
#include "shell/ProgramFolder.h"
#include "shell/TerminationSignals.h"
#include "shell/ui/ApplicationIdentity.h"
#include "shell/ui/MainPas.h"
#include "shell/ui/SingleInstance.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>

namespace {

/// Answers --help and --version; false when the line asks to open the editor.
bool answered(const EditorCommandLine& line, const QString& executableFolder) {
    QTextStream out(stdout);
    if (line.action == EditorCommandLine::Action::Help)
        out << EditorCommandLine::helpText();
    else if (line.action == EditorCommandLine::Action::Version)
        out << EditorCommandLine::versionText(ProgramFolder::locate(executableFolder));
    else
        return false;
    return true;
}

/// The line as the application object left it, each name with its own bytes.
QStringList commandLine(int argc, char** argv) {
    return QStringList{QCoreApplication::arguments().value(0)} + NativeName::arguments(argc, argv);
}

} // namespace

int main(int argc, char** argv) {
    // The line is read before the window system is reached, so that help, version and a wrong
    // option are answered without a display.
    {
        QCoreApplication early(argc, argv);
        const EditorCommandLine line = EditorCommandLine::parse(commandLine(argc, argv));
        if (line.action == EditorCommandLine::Action::Error) {
            QTextStream(stderr) << line.error << '\n';
            return 2;
        }
        if (answered(line, QCoreApplication::applicationDirPath()))
            return 0;
    }
    QApplication app(argc, argv);
    // Our file types, from the folder of a program not installed for the desktop, before the
    // MIME database is first read.
    OwnFileTypes::readDefinitionsBeside(QApplication::applicationDirPath());
    // The application has taken its own options out: what is left are the files.
    const QStringList arguments = EditorCommandLine::parse(commandLine(argc, argv)).files;
    applyApplicationIdentity();

    // A second start hands its files to the running program (absolute against this start's
    // working folder), brings it forward and ends, saving nothing.
    SingleInstance single;
    if (!single.claim(arguments))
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
    TMainForm form(services,
                   {arguments, ProgramFolder::locate(QApplication::applicationDirPath())});
    prompts.setParentWidget(&form);
    single.setWindow(&form);
    QObject::connect(&single, &SingleInstance::filesRequested, &form,
                     &TMainForm::openHandedOverFiles);
    // Told to end by the session or a user, the program ends as it would at Exit, without
    // a question: nothing typed is lost, it is offered at the next start.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::requested, &form, [&form] {
        form.endWithoutAsking();
        QCoreApplication::exit(0);
    });
    form.show();
    if (!recovered.isEmpty())
        QTimer::singleShot(0, &form, [&prompts, recovered] {
            prompts.notice(recovered.join(QStringLiteral("\n")));
        });
    return app.exec();
}
