#pragma once

#include "documents/ui/ScintillaEditor.h"

#include <vector>

/// The editor as it was before its one-pass search: every match found by a search of its own,
/// and the edited text built as a string. The reference the one-pass search is held to.
class SearchOneByOneEditor : public ScintillaEditor {
public:
    using ScintillaEditor::ScintillaEditor;
    MatchRun findRun(const QString& text, qint64 from, bool wholeWord, bool matchCase,
                     bool afterMatch, int limit) const override {
        return EditorOps::findRun(text, from, wholeWord, matchCase, afterMatch, limit);
    }
    void replaceMatches(const std::vector<qint64>& starts, qint64 findLength,
                        const QString& with) override {
        EditorOps::replaceMatches(starts, findLength, with);
    }
};
