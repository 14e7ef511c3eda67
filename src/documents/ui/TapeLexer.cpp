/*
 * Hands a line straight to LineClassifier::tape and adds no state.
 */
#include "documents/ui/TapeLexer.h"

#include "documents/LineClassifier.h"

void TapeLexer::classify(QByteArrayView line, TextClass* out) const {
    LineClassifier::tape(line, out);
}
