#pragma once

#include "findreplace/FindRequest.h"

#include <functional>

class EditorOps;

/// Find next and replace over a document's editor. There is no search state of its own: every
/// search runs forward from the end of the editor's selection to the end of the text, never
/// wraps, and shows a match by selecting it.
class DocumentSearch {
public:
    enum class Scope { Once, All };

    /// What the host answers after processing its pending events between two replacements.
    enum class Pace {
        GoOn,
        Stop,       ///< the program is shutting down: end the run
        EditorGone, ///< the editor was destroyed meanwhile: end without touching it
    };

    struct Hooks {
        /// A search found nothing; the host plays the error sound.
        std::function<void()> notFound;
        /// Called between the replacements of a Replace All.
        std::function<Pace()> between;
    };

    struct Outcome {
        int replacements = 0;
        bool editorGone = false;
    };

    /// Selects the first match beginning at or after the end of the selection. Returns false,
    /// leaving the selection as it was, when there is none or the find text is empty.
    static bool findNext(EditorOps& editor, const FindRequest& request);
    /// Selects the last match beginning before the start of the selection; false, leaving the
    /// selection as it was, when there is none.
    static bool findPrevious(EditorOps& editor, const FindRequest& request);

    /// The Replace and Replace All commands: replaces the selection when it is the find text,
    /// otherwise the next match, once or up to the end of the text, as one undo step with
    /// redrawing suspended; then selects the next match. Each failed search calls notFound.
    static Outcome replace(EditorOps& editor, const FindRequest& request,
                           const QString& replaceText, Scope scope, const Hooks& hooks);
};
