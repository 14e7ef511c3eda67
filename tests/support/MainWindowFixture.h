#pragma once

#include "documents/ui/DocumentCommands.h"
#include "documents/ui/DocumentTab.h"
#include "platform/ui/AppServices.h"
#include "settings/SettingsStore.h"
#include "shell/ui/MainPas.h"
#include "support/PdfPrinters.h"
#include "support/RecordingShellOpen.h"
#include "support/ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

/// A real main window over a temporary settings file and program folder, with scripted
/// prompts, recorded shell calls and printing to PDF.
class MainWindowFixture {
public:
    MainWindowFixture() : printers(dir.filePath(QStringLiteral("print.pdf"))) {
        QDir().mkpath(programFolder());
        // Recovery snapshots go to a folder of this test's own.
        qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("state"))));
        settingsPath = dir.filePath(QStringLiteral("settings.reg"));
        settings = std::make_unique<SettingsStore>(settingsPath);
    }
    ~MainWindowFixture() { closeWindow(); }

    QString path(const QString& name) const { return dir.filePath(name); }
    QString recoveryFolder() const { return dir.filePath(QStringLiteral("state/Pelmar Editor/recovery")); }
    QString programFolder() const { return dir.filePath(QStringLiteral("program")); }

    QString write(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path(name);
    }
    QByteArray read(const QString& name) const {
        QFile f(name.startsWith(QLatin1Char('/')) ? name : path(name));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    /// Builds and shows the window as the program does at start.
    TMainForm& start(const QStringList& arguments = {}) {
        AppServices services{*settings, prompts, shell, printers};
        form =
            std::make_unique<TMainForm>(services, TMainForm::StartInfo{arguments, programFolder()});
        form->show();
        QCoreApplication::processEvents();
        return *form;
    }
    /// Closes and destroys the window, then reopens the settings file as a new start would.
    void restart() {
        closeWindow();
        settings = std::make_unique<SettingsStore>(settingsPath);
    }
    void closeWindow() {
        if (!form)
            return;
        form->close();
        form.reset();
    }

    DocumentCommands& docs() { return form->documents(); }
    DocumentTab* active() { return docs().active(); }
    QStringList captions() {
        QStringList out;
        for (int i = 0; i < docs().count(); ++i)
            out << docs().tab(i)->caption();
        return out;
    }
    void type(const QString& text) {
        QTest::keyClicks(active()->editor(), text);
        QCoreApplication::processEvents();
    }

    QTemporaryDir dir;
    QString settingsPath;
    std::unique_ptr<SettingsStore> settings;
    ScriptedPrompts prompts;
    RecordingShellOpen shell;
    PdfPrinters printers;
    std::unique_ptr<TMainForm> form;
};
