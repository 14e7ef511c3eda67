/*
 * Passes each line to LineClassifier::tape with the current dialect.
 */
#include "colouring/ui/TapeLexer.h"

#include "colouring/LineClassifier.h"

void TapeLexer::classify(QByteArrayView line, TextClass* out) const {
    LineClassifier::tape(line, out, m_dialect);
}
