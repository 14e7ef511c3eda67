/*
 * Works out the edits that add, remove or toggle the block-delete slash, line by line over a
 * range. Each line's tokens are reduced to a TapeBlockShape, whose token indexes tell where a
 * slash stands or belongs.
 */
#include "tape/TapeBlockDelete.h"

#include "tape/TapeBlockShape.h"
#include "tape/TapeEdit.h"

ByteEdits TapeBlockDelete::apply(QByteArrayView bytes, Change change, TapeLines::Range range,
                                 TapeDialect dialect) {
    return TapeEdit::eachLine(
        bytes, range, dialect,
        [change](const TapeLines::Line& l, const std::vector<TapeToken>& tokens, ByteEdits& edits) {
            const TapeBlockShape b = TapeBlockShape::of(tokens);
            if (b.kind == TapeBlockShape::Kind::Empty || b.kind == TapeBlockShape::Kind::Tape ||
                b.kind == TapeBlockShape::Kind::Program)
                return;
            if (b.deleteToken >= 0) {
                // With a slash present, Toggle acts as Remove.
                if (change == Change::Add)
                    return;
                // The slash and the blanks after it, so that "/ X1" becomes "X1".
                const TapeToken& d = tokens[size_t(b.deleteToken)];
                // Without a body token the removal runs to the line's end.
                const qint64 end =
                    b.bodyToken < int(tokens.size()) ? tokens[size_t(b.bodyToken)].start : l.length;
                // Token positions count from the line's start, edits from the text's.
                edits.remove(l.start + d.start, end - d.start);
            } else if (change != Change::Remove) {
                edits.insert(l.start + tokens[size_t(b.bodyToken)].start, "/");
            }
        });
}
