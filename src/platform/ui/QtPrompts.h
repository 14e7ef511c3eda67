#pragma once

#include "platform/Prompts.h"

#include <QPointer>
#include <QWidget>

/// The real prompts: message boxes and the system's file and folder dialogs. The only place
/// in the program that shows a QMessageBox.
class QtPrompts : public Prompts {
public:
    /// Boxes and dialogs are centred on parent, or on the active window when it is gone.
    explicit QtPrompts(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParentWidget(QWidget* parent) { m_parent = parent; }

    Answer confirm(const QString& text) override;
    void notice(const QString& text) override;
    bool askYesNo(const QString& text) override;
    void error(const QString& text) override;
    std::optional<FileDialogResult> openFiles(const FileDialogRequest& request) override;
    std::optional<FileDialogResult> saveFile(const FileDialogRequest& request) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& caption,
                                        const QString& start) override;
    bool tips(const QStringList& tips, int& position, bool showAtStartup) override;
    std::optional<StoredFont> chooseFont(const StoredFont& initial) override;
    std::optional<qint32> chooseColor(qint32 initial) override;
    std::optional<int> goToLine(int current, int last) override;
    std::optional<RenumberChoice> renumber(const RenumberChoice& initial) override;
    std::optional<QString> askText(const QString& title, const QString& label,
                                   const QString& initial) override;
    QList<RecoveryAnswer> chooseRecovery(const QList<RecoveryOffer>& offers) override;
    void beep() override;
    void errorSound() override;

    /// "Pelmar Source|*.src;*.SRC" -> "Pelmar Source (*.src *.SRC)"; a label that already
    /// ends in a bracketed pattern list loses it for the one built from the patterns.
    static QString nameFilter(const QString& labelAndPattern);

private:
    QWidget* parentWidget() const;
    std::optional<FileDialogResult> runFileDialog(const FileDialogRequest& request, bool save);

    QPointer<QWidget> m_parent;
};
