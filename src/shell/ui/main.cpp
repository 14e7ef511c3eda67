#include "platform/ui/AppServices.h"
#include "platform/ui/QtPrinters.h"
#include "shell/SettingsStore.h"
#include "shell/ui/MainPas.h"

#include "platform/Prompts.h"
#include "platform/ShellOpen.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace {

// Stand-in until the desktop prompts land.
class BasicPrompts : public Prompts {
public:
    Answer confirm(const QString& text) override {
        auto r = QMessageBox::question(nullptr, QStringLiteral("Confirm"), text,
                                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        return r == QMessageBox::Yes ? Answer::Yes : r == QMessageBox::No ? Answer::No : Answer::Cancel;
    }
    void notice(const QString& text) override {
        QMessageBox::information(nullptr, QStringLiteral("Pelmar Editor"), text);
    }
    bool askYesNo(const QString& text) override {
        return QMessageBox::question(nullptr, QStringLiteral("Pelmar Editor"), text,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
    void error(const QString& text) override {
        QMessageBox::critical(nullptr, QStringLiteral("Pelmar Editor"), text);
    }
    std::optional<FileDialogResult> openFiles(const FileDialogRequest& r) override {
        const QStringList f = QFileDialog::getOpenFileNames(nullptr, r.title, r.initialDir);
        if (f.isEmpty())
            return std::nullopt;
        return FileDialogResult{f, 1};
    }
    std::optional<FileDialogResult> saveFile(const FileDialogRequest& r) override {
        const QString f = QFileDialog::getSaveFileName(nullptr, r.title, r.initialDir + QLatin1Char('/') + r.fileName);
        if (f.isEmpty())
            return std::nullopt;
        return FileDialogResult{{f}, 1};
    }
    std::optional<QString> chooseFolder(const QString& title, const QString&, const QString& start) override {
        const QString f = QFileDialog::getExistingDirectory(nullptr, title, start);
        if (f.isEmpty())
            return std::nullopt;
        return f;
    }
    void beep() override { QApplication::beep(); }
    void errorSound() override { QApplication::beep(); }
};

class BasicShell : public ShellOpen {
public:
    void open(const QString& path) override { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelmar Editor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Pelmar Editor"));
    SettingsStore settings(SettingsStore::defaultFilePath());
    QtPrinters printers;
    BasicPrompts prompts;
    BasicShell shell;
    AppServices services{settings, prompts, shell, printers};
    TMainForm form(services, {app.arguments().mid(1), QApplication::applicationDirPath()});
    form.show();
    return app.exec();
}
