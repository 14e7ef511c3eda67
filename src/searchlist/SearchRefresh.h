#pragma once

#include "searchlist/ScanResult.h"

#include <QString>
#include <QStringList>

#include <optional>

class EditorOps;
class SearchItemList;

/// What one refresh of the Search page shows.
struct SearchRefresh {
    enum class Results { Clear, Keep, Replace };
    Results results = Results::Keep;
    /// The new results when results is Replace.
    ScanResult scan;
    /// The main window's caption, when the refresh sets it.
    std::optional<QString> caption;
    QStringList details;
};

/// The refresh of the Search page for the active document (nullptr when none is open), its
/// path, the chooser's text (empty when nothing is picked) and the live list. It reads the
/// item the entry names (chosenRow); an entry that names none finds nothing.
SearchRefresh refreshSearch(const EditorOps* editor, const QString& path,
                            const QString& chooserText, const SearchItemList& list);

/// The chooser entries: position, a blank and the chooser name of every checked row.
QStringList chooserEntries(const SearchItemList& list);

/// The row a chooser entry names: the digits before its first blank; -1 when there are none.
int chooserRow(const QString& chooserText);

/// The row of the live list whose item a chooser entry names: the row at the entry's position
/// while it still bears the entry's name, otherwise the first row of that name (the list was
/// re-sorted, or rows were deleted or moved, since the chooser was filled); -1 when no row
/// bears it.
int chosenRow(const QString& chooserText, const SearchItemList& list);

/// The count line for n results of the item a chooser entry names.
QString countLineText(const QString& chooserText, int n);
