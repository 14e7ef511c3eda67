/*
 * Adds to a caller's history list; a repeated text keeps its old place.
 */
#include "findfiles/FindHistory.h"

bool FindHistory::add(QStringList& items, const QString& text) {
    if (text.isEmpty() || items.contains(text, Qt::CaseInsensitive))
        return false;
    items.prepend(text);
    while (items.size() > MaxItems)
        items.removeLast();
    return true;
}
