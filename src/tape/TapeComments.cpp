/*
 * Builds the edits that turn blocks into comments and back, line by line through
 * TapeEdit::eachLine, without changing the bytes it reads. The dialect chooses between a "; "
 * prefix and parentheses. Both directions need the same dialect, since each handles only the form
 * that dialect selects.
 */
#include "tape/TapeComments.h"

#include "tape/TapeBlockShape.h"
#include "tape/TapeEdit.h"

namespace {

// Each character is tested once against the original text, so a replacement is never replaced
// again.
QByteArray swapped(QByteArrayView text, char a, char b, char c, char d) {
    QByteArray out = text.toByteArray();
    for (char& ch : out)
        ch = ch == a ? c : ch == b ? d : ch;
    return out;
}

} // namespace

ByteEdits TapeComments::commentOut(QByteArrayView bytes, TapeLines::Range range,
                                   TapeDialect dialect) {
    const bool semicolon = dialect.semicolonComment;
    return TapeEdit::eachLine(
        bytes, range, dialect,
        [semicolon](const TapeLines::Line& l, const std::vector<TapeToken>& tokens,
                    ByteEdits& edits) {
            const TapeBlockShape b = TapeBlockShape::of(tokens);
            if (b.kind == TapeBlockShape::Kind::Empty || b.kind == TapeBlockShape::Kind::Tape)
                return;
            if (semicolon) {
                edits.insert(l.start, "; ");
                return;
            }
            if (l.text.contains('<') || l.text.contains('>'))
                return;
            // "G1 X1 (FEED)" becomes "(G1 X1 <FEED>)".
            edits.replace(l.start, l.length, "(" + swapped(l.text, '(', ')', '<', '>') + ")");
        });
}

ByteEdits TapeComments::commentIn(QByteArrayView bytes, TapeLines::Range range,
                                  TapeDialect dialect) {
    const bool semicolon = dialect.semicolonComment;
    return TapeEdit::eachLine(
        bytes, range, dialect,
        [semicolon](const TapeLines::Line& l, const std::vector<TapeToken>&, ByteEdits& edits) {
            const QByteArrayView t = l.text;
            if (semicolon) {
                if (t.startsWith("; "))
                    edits.remove(l.start, 2);
                return;
            }
            // The first ")" must also be the last byte, so "(A) G1 (B)" is left alone. The size
            // test comes first because front() and back() need a non-empty view.
            if (t.size() >= 2 && t.front() == '(' && t.back() == ')' &&
                t.indexOf(')') == t.size() - 1)
                edits.replace(l.start, l.length,
                              swapped(t.sliced(1, t.size() - 2), '<', '>', '(', ')'));
        });
}
