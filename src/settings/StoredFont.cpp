/*
 * Lists the stored pitch words in Pitch order, so a value indexes its word.
 */
#include "settings/StoredFont.h"

#include <QStringList>

const QStringList& StoredFont::pitchNames() {
    static const QStringList names{QStringLiteral("fpDefault"), QStringLiteral("fpVariable"),
                                   QStringLiteral("fpFixed")};
    return names;
}
