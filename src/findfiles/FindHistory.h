#pragma once

#include <QString>
#include <QStringList>

/// The history lists of find in files: newest first, at most MaxItems; an empty text or one
/// the list holds already (letter case aside) is not added.
class FindHistory {
public:
    static constexpr int MaxItems = 15;

    /// Adds text at the front of items; false when it was not added.
    static bool add(QStringList& items, const QString& text);
};
