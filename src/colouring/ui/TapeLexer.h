#pragma once

#include "colouring/TapeBlockLexer.h"
#include "colouring/ui/ClassLexer.h"

/// Tape files, read by the tape lexer: block numbers, G and M codes, axis and other address
/// words, comments, "%", the leader and program numbers, block delete, variables, expressions
/// and macro words.
class TapeLexer : public ClassLexer {
    Q_OBJECT
public:
    explicit TapeLexer(TapeDialect dialect = {}, QObject* parent = nullptr)
        : ClassLexer(parent), m_dialect(dialect) {}
    const char* language() const override { return "Tape"; }
    /// How ";" is read (a comment, or the end of a block).
    void setDialect(TapeDialect dialect) { m_dialect = dialect; }

protected:
    void classify(QByteArrayView line, TextClass* out) const override;

private:
    TapeDialect m_dialect;
};
