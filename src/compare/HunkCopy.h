#pragma once

#include "compare/CompareResult.h"
#include "compare/TextLines.h"

#include <QByteArray>

class EditorOps;

/// Copies one side's part of a hunk over the other side's part in a document, as one step that
/// Undo takes back: the lines the target has there are replaced by the source's lines, each
/// ending in the target's own line end; a target whose last line has no line end keeps it so.
class HunkCopy {
public:
    /// target holds the text of targetLines; toB: the hunk's first side is the source.
    static void apply(EditorOps& target, const TextLines& targetLines, const TextLines& source,
                      const CompareHunk& hunk, bool toB, const QByteArray& lineEnd);
};
