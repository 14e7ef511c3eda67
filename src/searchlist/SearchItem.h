#pragma once

#include <QString>
#include <QVector>

#include <array>

/// One search-list definition: a kind of statement, found by up to three keyword patterns.
struct SearchItem {
    QString name;
    /// First, second and third pattern; an empty pattern never matches.
    std::array<QString, 3> patterns;
    /// A pattern counts only when a digit follows it.
    bool withNumber = false;
    /// The pattern may stand anywhere on the line instead of at its start.
    bool anywhere = false;
    /// Only checked items are offered in the chooser.
    bool checked = false;
};

/// The one-line item text: name " = " patterns and flag words joined by " ~ ".
QString BuildItemText(const SearchItem& item);

/// Reads an item text back field by field; never fails. A missing separator leaves its field
/// empty and the rest of the text to the following fields. The check mark is left clear.
SearchItem ParseItemText(const QString& text);

/// The name as the chooser shows it: the text before the first "=" less its last character.
QString ChooserName(const QString& text);

/// Removes every character of code 32 or less from both ends.
QString trimControl(const QString& text);

/// The list that exists before anything is stored, with its check marks.
QVector<SearchItem> builtInSearchItems();
