#include "findreplace/DocumentSearch.h"

#include "documents/EditorOps.h"

#include <QElapsedTimer>

#include <vector>

namespace {

/// Replace All processes the host's pending events at most this often...
constexpr qint64 kPaceMs = 5;
/// ...and looks at the clock after gathering at most this many matches.
constexpr int kMatchesPerTurn = 1024;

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
    editor.setSelection(at, editor.positionsOf(request.text));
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

/// The replacements of a Replace All, gathered and made as one edit of the text from the
/// first match to the end of the last. Every edit costs the editor time in proportion to the
/// text before it, so one edit per match would make a large Replace All quadratic.
///
/// The matches are those the one-by-one repetition would find, each search running from the
/// end of the last replaced match over text not yet edited (the editor gathers them in one
/// pass). The one exception is a whole-word match beginning right at that end, where the
/// inserted text decides whether a word begins: there the gathered edit is made first and the
/// search goes on over the result.
class ReplaceBatch {
public:
    /// Starts with the selection as the first match.
    ReplaceBatch(EditorOps& editor, const FindRequest& request, const QString& replaceText)
        : m_editor(editor), m_request(request), m_replaceText(replaceText),
          m_findLength(editor.positionsOf(request.text)),
          m_scan(editor.selectionStart() + editor.selectionLength()) {
        m_matches.push_back(editor.selectionStart());
    }

    /// Gathers up to limit further matches and tells how many; none when the text holds no
    /// more.
    int gather(int limit) {
        const EditorOps::MatchRun run =
            m_editor.findRun(m_request.text, m_scan, m_request.wholeWord, m_request.matchCase,
                             !m_matches.empty(), limit);
        m_matches.insert(m_matches.end(), run.starts.begin(), run.starts.end());
        if (!run.starts.empty())
            m_scan = run.starts.back() + m_findLength;
        if (run.joined) {
            apply();
            if (run.starts.empty())
                return gather(limit);
        }
        return int(run.starts.size());
    }

    /// Makes the gathered edit; the caret then stands after the last replace text.
    void apply() {
        if (m_matches.empty())
            return;
        m_editor.replaceMatches(m_matches, m_findLength, m_replaceText);
        m_scan = m_editor.selectionStart();
        m_matches.clear();
    }

private:
    EditorOps& m_editor;
    const FindRequest& m_request;
    const QString& m_replaceText;
    qint64 m_findLength;           ///< the find text's length in the editor's positions
    qint64 m_scan;                 ///< where the next search begins
    std::vector<qint64> m_matches; ///< gathered, not yet replaced
};

} // namespace

bool DocumentSearch::findNext(EditorOps& editor, const FindRequest& request) {
    if (!selectNext(editor, request))
        return false;
    editor.scrollToCaret();
    return true;
}

bool DocumentSearch::findPrevious(EditorOps& editor, const FindRequest& request) {
    if (request.text.isEmpty())
        return false;
    const qint64 at = editor.findTextBefore(request.text, editor.selectionStart(),
                                            request.wholeWord, request.matchCase);
    if (at < 0)
        return false;
    editor.setSelection(at, editor.positionsOf(request.text));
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
        // The selection counts as the current match only when it is exactly the find text;
        // otherwise the next match is sought, and only when there is none does a selection
        // that equals the find text under the dialog's own case rule stay the match.
        bool isMatch = true;
        if (editor.selectedText() != request.text && !selectNext(editor, request)) {
            if (hooks.notFound)
                hooks.notFound();
            isMatch = editor.selectedText().compare(request.text, optionCase) == 0;
        }
        if (isMatch && editor.selectionLength() > 0) {
            if (scope == Scope::Once) {
                editor.replaceSelection(replaceText);
                ++outcome.replacements;
            } else {
                ReplaceBatch batch(editor, request, replaceText);
                ++outcome.replacements;
                // The host's events are processed at the start and then every few
                // milliseconds, not once per match.
                QElapsedTimer sinceEvents;
                for (;;) {
                    if (!sinceEvents.isValid() || sinceEvents.hasExpired(kPaceMs)) {
                        const Pace pace = hooks.between ? hooks.between() : Pace::GoOn;
                        if (pace == Pace::EditorGone) {
                            run.forget();
                            outcome.editorGone = true;
                            return outcome;
                        }
                        if (pace == Pace::Stop)
                            break;
                        sinceEvents.start();
                    }
                    const int found = batch.gather(kMatchesPerTurn);
                    if (found == 0) {
                        if (hooks.notFound)
                            hooks.notFound();
                        break;
                    }
                    outcome.replacements += found;
                }
                batch.apply();
            }
        }
    }
    if (!findNext(editor, request) && hooks.notFound)
        hooks.notFound();
    return outcome;
}
