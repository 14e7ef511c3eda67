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

/// Positions of a text taken from the editor, counted as the editor counts them: a line break
/// ("\r\n", "\n" or "\r") as two, a character outside the Basic Multilingual Plane as one or
/// as two. Which of the two the editor uses shows in the length it gives for the text.
class PositionMap {
public:
    /// False when the text's length in positions does not come out as the editor's length.
    bool build(const QString& text, qint64 editorLength) {
        for (int pairWidth : {2, 1}) {
            m_pairWidth = pairWidth;
            if (positionOf(text.size(), text) == editorLength)
                return true;
        }
        return false;
    }
    /// The string index at which position p (from the text's start) begins, walking on from
    /// the last index asked for.
    qsizetype indexAt(qint64 p, const QString& text) {
        while (m_pos < p && m_index < text.size())
            step(text);
        return m_index;
    }

private:
    qint64 positionOf(qsizetype index, const QString& text) {
        m_index = 0;
        m_pos = 0;
        while (m_index < index)
            step(text);
        const qint64 pos = m_pos;
        m_index = 0;
        m_pos = 0;
        return pos;
    }
    void step(const QString& text) {
        const QChar c = text.at(m_index);
        const bool hasNext = m_index + 1 < text.size();
        if (c == u'\r' && hasNext && text.at(m_index + 1) == u'\n') {
            m_index += 2;
            m_pos += 2;
        } else if (c == u'\r' || c == u'\n') {
            m_index += 1;
            m_pos += 2;
        } else if (c.isHighSurrogate() && hasNext && text.at(m_index + 1).isLowSurrogate()) {
            m_index += 2;
            m_pos += m_pairWidth;
        } else {
            m_index += 1;
            m_pos += 1;
        }
    }

    int m_pairWidth = 2;
    qsizetype m_index = 0;
    qint64 m_pos = 0;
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
        const qint64 start = m_matches.front();
        m_editor.setSelection(start, m_scan - start);
        const QString original = m_editor.selectedText();
        PositionMap map;
        const QString edited = map.build(original, m_scan - start) ? rebuilt(original, map, start)
                                                                   : rebuiltPieceByPiece(start);
        m_editor.setSelection(start, m_scan - start);
        m_editor.replaceSelection(edited);
        m_scan = m_editor.selectionStart();
        m_matches.clear();
    }

private:
    QString rebuilt(const QString& original, PositionMap& map, qint64 start) const {
        const qint64 findLength = m_findLength;
        QString edited;
        edited.reserve(original.size() + qsizetype(m_matches.size()) *
                                             (m_replaceText.size() - m_request.text.size() + 1));
        qsizetype from = 0;
        for (qint64 at : m_matches) {
            edited += QStringView(original).sliced(from, map.indexAt(at - start, original) - from);
            edited += m_replaceText;
            from = map.indexAt(at - start + findLength, original);
        }
        return edited;
    }

    // For an editor whose positions could not be matched to its text: each piece between two
    // matches is read on its own.
    QString rebuiltPieceByPiece(qint64 start) {
        QString edited;
        qint64 from = start;
        for (qint64 at : m_matches) {
            m_editor.setSelection(from, at - from);
            edited += m_editor.selectedText();
            edited += m_replaceText;
            from = at + m_findLength;
        }
        return edited;
    }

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
