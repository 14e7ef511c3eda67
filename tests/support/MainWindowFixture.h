#pragma once

#include "documents/ui/DocumentCommands.h"
#include "documents/ui/DocumentTab.h"
#include "platform/ui/AppServices.h"
#include "settings/SettingsStore.h"
#include "shell/ui/MainPas.h"
#include "support/PdfPrinters.h"
#include "support/RecordingShellOpen.h"
#include "support/ScriptedPrompts.h"
#include "support/TempTree.h"

#include <QTest>

#include <memory>

/// A real main window over a temporary settings file and program folder, with scripted
/// prompts, recorded shell calls and printing to PDF.
class MainWindowFixture {
public:
    MainWindowFixture() : printers(tree.path(QStringLiteral("print.pdf"))) {
        QDir().mkpath(programFolder());
        // Recovery snapshots go to a folder of this test's own.
        qputenv("XDG_STATE_HOME", QFile::encodeName(tree.path(QStringLiteral("state"))));
        settingsPath = tree.path(QStringLiteral("settings.reg"));
        settings = std::make_unique<SettingsStore>(settingsPath);
    }
    ~MainWindowFixture() { closeWindow(); }

    QString path(const QString& name) const { return tree.path(name); }
    QString recoveryFolder() const {
        return tree.path(QStringLiteral("state/Pelmar Editor/recovery"));
    }
    QString programFolder() const { return tree.path(QStringLiteral("program")); }

    QString write(const QString& name, const QByteArray& bytes) const {
        return tree.write(name, bytes);
    }
    QByteArray read(const QString& name) const { return tree.read(name); }

    /// Builds and shows the window as the program does at start.
    TMainForm& start(const QStringList& arguments = {}) {
        AppServices services{*settings, prompts, shell, printers};
        form =
            std::make_unique<TMainForm>(services, TMainForm::StartInfo{arguments, programFolder()});
        form->show();
        QCoreApplication::processEvents();
        return *form;
    }
    /// The two documents of startWithTwo().
    struct TwoDocuments {
        QString a;
        QString b;
    };
    /// Writes a.src ("A") and b.src ("B"), starts with a.src and opens b.src after it. When
    /// edited, "1" is typed into a.src and "2" into b.src (b.src is in front either way).
    TwoDocuments startWithTwo(bool edited) {
        const TwoDocuments two{write(QStringLiteral("a.src"), "A\r\n"),
                               write(QStringLiteral("b.src"), "B\r\n")};
        start({two.a});
        if (edited)
            type(QStringLiteral("1"));
        docs().OpenFile(two.b);
        if (edited)
            type(QStringLiteral("2"));
        return two;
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

    TempTree tree;
    QString settingsPath;
    std::unique_ptr<SettingsStore> settings;
    ScriptedPrompts prompts;
    RecordingShellOpen shell;
    PdfPrinters printers;
    std::unique_ptr<TMainForm> form;
};
