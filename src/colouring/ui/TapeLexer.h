#pragma once

#include "colouring/ui/ClassLexer.h"

/// Tape files: block numbers, G and M codes, axis and other address words, comments in
/// parentheses, "%" and program numbers.
class TapeLexer : public ClassLexer {
    Q_OBJECT
public:
    explicit TapeLexer(QObject* parent = nullptr) : ClassLexer(parent) {}
    const char* language() const override { return "Tape"; }

protected:
    void classify(QByteArrayView line, TextClass* out) const override;
};
