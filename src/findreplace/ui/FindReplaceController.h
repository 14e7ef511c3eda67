#pragma once

#include "findreplace/DocumentSearch.h"

#include <QObject>
#include <QPointer>

#include <functional>

class EditorOps;
class FindReplaceDialog;
class Prompts;
class QWidget;

/// Find and replace in the active document: owns the Find and Replace dialogs, created with
/// the main window, and carries out their commands on the editor that is in front.
class FindReplaceController : public QObject {
    Q_OBJECT

public:
    /// The active document's editor, or nullptr when no document is open.
    using ActiveEditor = std::function<EditorOps*()>;

    FindReplaceController(ActiveEditor activeEditor, QWidget* mainWindow, Prompts& prompts);

    FindReplaceDialog* findDialog() const { return m_findDialog; }
    FindReplaceDialog* replaceDialog() const { return m_replaceDialog; }

    /// Opens the Find dialog; a selection of 1 to 29 characters becomes its find text.
    void mmFindClick();
    /// Opens the Replace dialog; a selection of 1 to 29 characters becomes its find text.
    void mmReplaceClick();
    /// Find next with the Find dialog's find text and options, open or not (F3).
    void mmFindAgainClick();
    /// Find backwards with the Find dialog's find text and options (Shift+F3).
    void findPreviousClick();
    /// Find next for the dialog whose Find Next button was pressed.
    void FindDialog1Find(FindReplaceDialog* dialog);
    /// Replace (all false) or Replace All (all true) with the Replace dialog's texts.
    void ReplaceDialog1Replace(bool all);
    /// Sets the Find dialog's find text, as a find in files does when it starts.
    void setFindText(const QString& text);

Q_SIGNALS:
    /// The Find dialog's Help button.
    void helpRequested();
    /// A search found nothing more (beside the error sound): the text, for the status bar.
    void notFound(const QString& text);
    /// A Replace or Replace All replaced count matches.
    void replaced(int count);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openWithSelection(FindReplaceDialog* dialog);
    void shareFindText(const QString& text);
    /// Moves the dialog off the selection it has just made in the editor.
    void keepClearOfSelection(FindReplaceDialog* dialog, EditorOps* editor);
    DocumentSearch::Pace between(EditorOps* editor, const QPointer<QObject>& editorObject,
                                 bool tracked);

    ActiveEditor m_activeEditor;
    QPointer<QWidget> m_mainWindow;
    Prompts& m_prompts;
    FindReplaceDialog* m_findDialog;
    FindReplaceDialog* m_replaceDialog;
    bool m_replacing = false;
    bool m_quitRequested = false;
};
