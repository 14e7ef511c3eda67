/*
 * Collects the byte edits that drop blank lines or raise lower-case letters, line by line through
 * TapeEdit::eachLine(). The two methods are independent of each other, and the text itself is left
 * unchanged.
 */
#include "tape/TapeTidy.h"

#include "tape/TapeEdit.h"

ByteEdits TapeTidy::removeEmptyLines(QByteArrayView bytes, TapeLines::Range range,
                                     TapeDialect dialect) {
    return TapeEdit::eachLine(
        bytes, range, dialect,
        [](const TapeLines::Line& l, const std::vector<TapeToken>&, ByteEdits& edits) {
            // The first character that is neither space nor tab ends the work on this line and
            // keeps it.
            for (const char c : l.text)
                if (c != ' ' && c != '\t')
                    return;
            // An empty last line without a line end has no bytes to remove.
            if (l.length + l.endLength > 0)
                edits.remove(l.start, l.length + l.endLength);
        });
}

ByteEdits TapeTidy::upperCase(QByteArrayView bytes, TapeLines::Range range, TapeDialect dialect) {
    return TapeEdit::eachLine(
        bytes, range, dialect,
        [](const TapeLines::Line& l, const std::vector<TapeToken>& tokens, ByteEdits& edits) {
            for (const TapeToken& t : tokens) {
                if (t.kind == TapeTokenKind::Comment || t.kind == TapeTokenKind::Leader ||
                    t.kind == TapeTokenKind::ProgramName)
                    continue;
                // One replacement for each stretch of the token that changes.
                int i = t.start;
                const int end = t.start + t.length;
                // Skips to the next lower-case run and replaces just that: "g1" gives one edit, of
                // the "g". Only a to z change, and lengths stay the same.
                while (i < end) {
                    while (i < end && !(l.text[i] >= 'a' && l.text[i] <= 'z'))
                        ++i;
                    int k = i;
                    QByteArray upper;
                    while (k < end && l.text[k] >= 'a' && l.text[k] <= 'z')
                        upper += char(l.text[k++] - 'a' + 'A');
                    if (k > i)
                        edits.replace(l.start + i, k - i, upper);
                    i = k;
                }
            }
        });
}
