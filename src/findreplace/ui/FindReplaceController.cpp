/*
 * Joins the Find and Replace dialogs to whichever editor is active when a command runs. A command
 * takes its request from a dialog, lets DocumentSearch work on the editor, and reports a miss by
 * the error sound. The find text is shared between the two dialogs, while their options stay
 * separate. Replace All processes pending events during its run, so the editor may go, the active
 * document may change or the program may quit in the middle; m_replacing, m_quitRequested and
 * between() deal with that.
 */
#include "findreplace/ui/FindReplaceController.h"

#include "documents/EditorOps.h"
#include "documents/ui/ScintillaEditor.h"
#include "findreplace/DialogPlacement.h"
#include "findreplace/ui/FindReplaceDialog.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

/// The main window takes no input and the busy cursor shows while a replace runs; both, and
/// the focus, are given back however the run ends.
class BusyMainWindow {
public:
    // The focus widget is noted before the window is disabled, because disabling takes the focus
    // away. A window that is already disabled is dropped from m_window, so the destructor doesn't
    // enable what something else had disabled.
    explicit BusyMainWindow(QWidget* window)
        : m_window(window), m_focus(QApplication::focusWidget()) {
        if (m_window && m_window->isEnabled())
            m_window->setEnabled(false);
        else
            m_window = nullptr;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyMainWindow() {
        QApplication::restoreOverrideCursor();
        // Enabling comes before setFocus, since a widget in a disabled window can't take the
        // focus.
        if (m_window)
            m_window->setEnabled(true);
        if (m_focus)
            m_focus->setFocus();
    }
    BusyMainWindow(const BusyMainWindow&) = delete;
    BusyMainWindow& operator=(const BusyMainWindow&) = delete;

private:
    // Both are QPointers because events processed during the run may destroy the widgets; the
    // destructor then skips them.
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

/// The selection's rectangle on the screen, as far as it is visible in the editor.
QRect selectionOnScreen(ScintillaEditor& e) {
    QWidget* view = e.viewport();
    // Only the part inside the viewport counts: a selection 40 high starting at y 280 in a
    // viewport 300 high gives a rectangle 20 high. One scrolled wholly out of view gives an empty
    // rectangle.
    const QRect shown = e.selectionArea().intersected(view->rect());
    if (shown.isEmpty())
        return {};
    return QRect(view->mapToGlobal(shown.topLeft()), shown.size());
}

} // namespace

FindReplaceController::FindReplaceController(ActiveEditor activeEditor, QWidget* mainWindow,
                                             Prompts& prompts)
    : QObject(mainWindow), m_activeEditor(std::move(activeEditor)), m_mainWindow(mainWindow),
      m_prompts(prompts),
      m_findDialog(new FindReplaceDialog(FindReplaceDialog::Mode::Find, mainWindow)),
      m_replaceDialog(new FindReplaceDialog(FindReplaceDialog::Mode::Replace, mainWindow)) {
    connect(m_findDialog, &FindReplaceDialog::findNextClicked, this,
            [this] { FindDialog1Find(m_findDialog); });
    connect(m_findDialog, &FindReplaceDialog::helpClicked, this,
            &FindReplaceController::helpRequested);
    connect(m_replaceDialog, &FindReplaceDialog::findNextClicked, this,
            [this] { FindDialog1Find(m_replaceDialog); });
    connect(m_replaceDialog, &FindReplaceDialog::replaceClicked, this,
            &FindReplaceController::ReplaceDialog1Replace);
    // Filtering on the application object lets eventFilter see a Quit event that is delivered
    // while a replace is running.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

void FindReplaceController::mmFindClick() {
    openWithSelection(m_findDialog);
}

void FindReplaceController::mmReplaceClick() {
    openWithSelection(m_replaceDialog);
}

void FindReplaceController::mmFindAgainClick() {
    if (m_activeEditor())
        FindDialog1Find(m_findDialog);
}

void FindReplaceController::findPreviousClick() {
    EditorOps* editor = m_activeEditor();
    if (!editor)
        return;
    const FindRequest request = m_findDialog->request();
    if (!DocumentSearch::findPrevious(*editor, request))
        m_prompts.errorSound();
}

// The text is shared even when there is no editor or no match, so Find Again and the other dialog
// go on with what was last asked for.
void FindReplaceController::FindDialog1Find(FindReplaceDialog* dialog) {
    const FindRequest request = dialog->request();
    if (EditorOps* editor = m_activeEditor()) {
        if (DocumentSearch::findNext(*editor, request)) {
            keepClearOfSelection(dialog, editor);
        } else {
            m_prompts.errorSound();
            Q_EMIT notFound(request.text);
        }
    }
    shareFindText(request.text);
}

void FindReplaceController::ReplaceDialog1Replace(bool all) {
    // The dialogs are disabled with the main window during a run; this only guards against a
    // second run started from an event processed inside the first.
    if (m_replacing)
        return;
    EditorOps* editor = m_activeEditor();
    const FindRequest request = m_replaceDialog->request();
    shareFindText(request.text);
    if (!editor)
        return;

    QScopedValueRollback running(m_replacing, true);
    // A Quit seen before this run must not stop it.
    m_quitRequested = false;
    // The pointer turns null when the editor is destroyed. Whether it could be tracked at all must
    // be settled now, because later a null pointer alone would not tell a destroyed editor from
    // one that is no QObject.
    const QPointer<QObject> editorObject(dynamic_cast<QObject*>(editor));
    const bool tracked = !editorObject.isNull();
    BusyMainWindow busy(m_mainWindow);

    DocumentSearch::Hooks hooks;
    bool missed = false;
    hooks.notFound = [this, &missed] {
        m_prompts.errorSound();
        missed = true;
    };
    hooks.between = [&] { return between(editor, editorObject, tracked); };
    const DocumentSearch::Outcome outcome = DocumentSearch::replace(
        *editor, request, m_replaceDialog->replaceText(),
        all ? DocumentSearch::Scope::All : DocumentSearch::Scope::Once, hooks);
    // The note tells what was done: the search that ends every run finds nothing by design,
    // so "not found" is kept for a run that replaced nothing.
    if (outcome.replacements > 0)
        Q_EMIT replaced(outcome.replacements);
    else if (missed)
        Q_EMIT notFound(request.text);
    // The pointer is compared with the active editor before it is used, as the run may have
    // outlived the editor.
    if (!all && m_activeEditor() == editor && editor->selectionLength() > 0)
        keepClearOfSelection(m_replaceDialog, editor);
}

void FindReplaceController::keepClearOfSelection(FindReplaceDialog* dialog, EditorOps* editor) {
    auto* e = dynamic_cast<ScintillaEditor*>(editor);
    if (!e || !dialog->isVisible() || editor->selectionLength() <= 0)
        return;
    const QRect selection = selectionOnScreen(*e);
    const QScreen* screen = dialog->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QRect frame = dialog->frameGeometry();
    // Without a valid screen area, the rectangle around both dialog and selection serves as the
    // limit.
    const QRect placed =
        placeClearOf(frame, selection, area.isValid() ? area : frame.united(selection));
    // The dialog moves by the difference of the frames: from a frame at y 200 to one at y 80, its
    // position goes up by 120.
    if (placed != frame)
        dialog->move(dialog->pos() + (placed.topLeft() - frame.topLeft()));
}

void FindReplaceController::setFindText(const QString& text) {
    m_findDialog->setFindText(text);
}

// Only takes note of the Quit event and lets it pass on; between() reads the flag once
// processEvents returns.
bool FindReplaceController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance())
        m_quitRequested = true;
    return QObject::eventFilter(watched, event);
}

void FindReplaceController::openWithSelection(FindReplaceDialog* dialog) {
    if (EditorOps* editor = m_activeEditor()) {
        const qint64 length = editor->selectionLength();
        // A selection of 1 to 29 positions becomes the find text; with an empty or longer one the
        // dialog keeps its earlier text.
        if (length >= 1 && length < 30)
            dialog->setFindText(editor->selectedText());
    }
    dialog->openDialog();
}

void FindReplaceController::shareFindText(const QString& text) {
    m_findDialog->setFindText(text);
    m_replaceDialog->setFindText(m_findDialog->findText());
}

// Stop still lets the run make its gathered edit and close the undo step, which needs a live
// editor. EditorGone ends it without touching the editor, so destruction is checked first, right
// after the events that could cause it.
DocumentSearch::Pace FindReplaceController::between(EditorOps* editor,
                                                    const QPointer<QObject>& editorObject,
                                                    bool tracked) {
    QCoreApplication::processEvents();
    if (tracked && editorObject.isNull())
        return DocumentSearch::Pace::EditorGone;
    if (m_activeEditor() != editor)
        // An editor we cannot watch may have been destroyed with its document.
        return tracked ? DocumentSearch::Pace::Stop : DocumentSearch::Pace::EditorGone;
    if (m_quitRequested || QCoreApplication::closingDown())
        return DocumentSearch::Pace::Stop;
    return DocumentSearch::Pace::GoOn;
}
