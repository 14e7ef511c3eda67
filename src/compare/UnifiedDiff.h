#pragma once

#include "compare/CompareResult.h"
#include "compare/TextLines.h"

#include <QByteArray>

#include <vector>

/// The differences of two texts in the unified form: "--- A" and "+++ B" headers, then hunks
/// "@@ -a,b +c,d @@" of the lines as they stand, each marked " " (in both), "-" (only in the
/// first) or "+" (only in the second), with context lines around each change and changes that
/// close merged into one hunk. A line without a line end is followed by
/// "\ No newline at end of file".
class UnifiedDiff {
public:
    /// Nothing at all when there are no hunks. headerA and headerB follow "--- " and "+++ ".
    static QByteArray format(const TextLines& a, const TextLines& b,
                             const std::vector<CompareHunk>& hunks, const QByteArray& headerA,
                             const QByteArray& headerB, int context = 3);

private:
    static QByteArray range(int start, int count);
    static void appendLine(QByteArray& out, char mark, const TextLines& lines, int i);
};
