#pragma once

#include "colouring/TapeBlockLexer.h"
#include "colouring/TextClass.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>

/// The Compac II words that are coloured, each with its class.
struct CompacWords {
    /// Words that count as the statement word at the start of a line.
    QHash<QByteArray, TextClass> statements;
    /// Words that are coloured wherever they stand on a line.
    QHash<QByteArray, TextClass> anywhere;
    /// Statement words whose line is text (comments, inserted text).
    QHash<QByteArray, bool> textLines;
};

/// Classifies the bytes of one line (without its line end) for colouring: out receives one
/// class per byte. Lines are independent, so any line can be classified on its own. Letters
/// compare without regard to case and blanks inside words are skipped, as programs write them.
namespace LineClassifier {

void compac(QByteArrayView line, const CompacWords& words, TextClass* out);
/// A tape line as the tape lexer reads it, with ";" read as the dialect says.
void tape(QByteArrayView line, TextClass* out, TapeDialect dialect = {});

} // namespace LineClassifier
