/*
 * Passes each line to LineClassifier::compac with the shared word table.
 */
#include "colouring/ui/CompacLexer.h"

CompacLexer::CompacLexer(const CompacWords& words, QObject* parent)
    : ClassLexer(parent), m_words(words) {}

void CompacLexer::classify(QByteArrayView line, TextClass* out) const {
    LineClassifier::compac(line, m_words, out);
}
