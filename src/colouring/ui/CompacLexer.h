#pragma once

#include "colouring/LineClassifier.h"
#include "colouring/ui/ClassLexer.h"

/// Compac II programs: statement words by kind, labels, variables, numbers, parentheses and
/// comment lines.
class CompacLexer : public ClassLexer {
    Q_OBJECT
public:
    /// words must outlive the lexer.
    explicit CompacLexer(const CompacWords& words, QObject* parent = nullptr);
    const char* language() const override { return "Compac II"; }
    int braceStyle() const override { return int(TextClass::Brace); }

protected:
    void classify(QByteArrayView line, TextClass* out) const override;

private:
    const CompacWords& m_words;
};
