#include "findreplace/DocumentSearch.h"

#include "documents/EditorOps.h"

namespace {

bool selectNext(EditorOps& editor, const FindRequest& request) {
    if (request.text.isEmpty())
        return false;
    const qint64 start = editor.selectionStart() + editor.selectionLength();
    const qint64 length = editor.textLength() - start;
    if (length <= 0)
        return false;
    const qint64 at =
        editor.findText(request.text, start, length, request.wholeWord, request.matchCase);
    if (at < 0)
        return false;
    editor.setSelection(at, request.text.size());
    return true;
}

/// Redrawing off and one undo step for the run; both are restored however the run ends,
/// unless the editor itself went away during it.
class RunScope {
public:
    explicit RunScope(EditorOps& editor) : m_editor(&editor) {
        editor.setRedraw(false);
        editor.beginUndoGroup();
    }
    ~RunScope() { close(); }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

    void close() {
        if (!m_editor)
            return;
        EditorOps* editor = m_editor;
        m_editor = nullptr;
        editor->endUndoGroup();
        editor->setRedraw(true);
    }
    void forget() { m_editor = nullptr; }

private:
    EditorOps* m_editor;
};

} // namespace

bool DocumentSearch::findNext(EditorOps& editor, const FindRequest& request) {
    if (!selectNext(editor, request))
        return false;
    editor.scrollToCaret();
    return true;
}

DocumentSearch::Outcome DocumentSearch::replace(EditorOps& editor, const FindRequest& request,
                                                const QString& replaceText, Scope scope,
                                                const Hooks& hooks) {
    const Qt::CaseSensitivity optionCase =
        request.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    Outcome outcome;
    {
        RunScope run(editor);
        for (;;) {
            // The selection counts as the current match only when it is exactly the find text;
            // otherwise the next match is sought, and only when there is none does a selection
            // that equals the find text under the dialog's own case rule stay the match.
            if (editor.selectedText() != request.text && !selectNext(editor, request)) {
                if (hooks.notFound)
                    hooks.notFound();
                if (editor.selectedText().compare(request.text, optionCase) != 0)
                    break;
            }
            if (editor.selectionLength() == 0)
                break;
            editor.replaceSelection(replaceText);
            ++outcome.replacements;
            if (scope == Scope::Once)
                break;
            const Pace pace = hooks.between ? hooks.between() : Pace::GoOn;
            if (pace == Pace::EditorGone) {
                run.forget();
                outcome.editorGone = true;
                return outcome;
            }
            if (pace == Pace::Stop)
                break;
        }
    }
    if (!findNext(editor, request) && hooks.notFound)
        hooks.notFound();
    return outcome;
}
