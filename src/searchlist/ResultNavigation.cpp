/*
 * Reads the line number from a result node's text and moves the editor to a line. A number of 0
 * means none could be read, and goToResultLine refuses it, while goToLineNumber forces its number
 * into the document's range; both then share the same scrolling.
 */
#include "searchlist/ResultNavigation.h"

#include "documents/EditorOps.h"

#include <limits>

ResultClickMode startupClickMode(bool storedListExists, const QString& singleClickText) {
    return storedListExists && singleClickText == QLatin1String("True")
               ? ResultClickMode::SingleClick
               : ResultClickMode::DoubleClick;
}

int resultLineNumber(const QString& nodeText) {
    int n = 0;
    for (QChar c : nodeText) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // Stops before int can overflow: 214748363 can still take a digit, 214748364 cannot, so
        // "2147483640" gives 0.
        if (n > (std::numeric_limits<int>::max() - 9) / 10)
            return 0;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

namespace {

/// Brings the selection into view with some lines of context around it.
void scrollLikeJump(EditorOps& editor) {
    editor.scrollToCaret();
    const int distance =
        editor.lineFromPosition(editor.selectionStart()) - editor.firstVisibleLine();
    if (distance > 25)
        editor.scrollLines(15);
    else if (distance < 12)
        editor.scrollLines(-12);
}

} // namespace

bool goToResultLine(EditorOps& editor, int lineNumber) {
    // A node can outlive its line when the document shrank and no refresh followed.
    if (lineNumber < 1 || lineNumber > editor.lineCount())
        return false;
    editor.giveFocus();
    const qint64 start = editor.lineStart(lineNumber - 1);
    editor.setSelection(start, editor.lineLengthAt(start));
    scrollLikeJump(editor);
    return true;
}

int goToLineNumber(EditorOps& editor, int lineNumber) {
    const int line = qBound(1, lineNumber, qMax(1, editor.lineCount()));
    editor.giveFocus();
    editor.setSelection(editor.lineStart(line - 1), 0);
    scrollLikeJump(editor);
    return line;
}
