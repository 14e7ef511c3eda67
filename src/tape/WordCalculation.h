#pragma once

#include "colouring/TapeBlockLexer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

/// The calculator applied to the word under the caret: "X10.5" and "*2" give "X21.", in the
/// word's own number form. An expression that begins with an operator works on the word's
/// value; any other replaces it.
class WordCalculation {
public:
    struct Word {
        int valueStart = 0; ///< bytes of the line
        int valueEnd = 0;
        char letter = 0;
        double value = 0;
    };
    /// The address word with a plain number at or just before column (bytes of the line).
    static std::optional<Word> wordAt(QByteArrayView line, int column, const TapeDialect& dialect);
    /// The word's new value text; none (with the reason) for an expression without a value.
    static std::optional<QByteArray> compute(QByteArrayView line, const Word& word,
                                             const QString& expression, QString* error);
};
