/*
 * Works out what the Search page shows without touching its widgets: a chooser entry is resolved
 * to a row, the editor's bytes are scanned for that row's item, and hits, caption and detail lines
 * come back in one struct. chooserEntries() writes the entry form that chooserRow(), chosenRow()
 * and countLineText() take apart, so these must change together.
 */
#include "searchlist/SearchRefresh.h"

#include "documents/EditorOps.h"
#include "platform/NativeName.h"
#include "searchlist/LineScanner.h"
#include "searchlist/SearchItemList.h"

QStringList chooserEntries(const SearchItemList& list) {
    QStringList entries;
    for (int i = 0; i < list.count(); ++i)
        if (list.isChecked(i))
            entries << QString::number(i) + QLatin1Char(' ') + ChooserName(list.text(i));
    return entries;
}

int chooserRow(const QString& chooserText) {
    const qsizetype blank = chooserText.indexOf(QLatin1Char(' '));
    bool ok = false;
    // "12 Cut" gives 12; "Cut" has no blank, is converted whole, fails and gives -1, as empty text
    // does.
    const int row = chooserText.left(blank < 0 ? chooserText.size() : blank).toInt(&ok);
    return ok ? row : -1;
}

int chosenRow(const QString& chooserText, const SearchItemList& list) {
    const int at = chooserRow(chooserText);
    if (at < 0)
        return -1;
    const QString name = chooserText.mid(chooserText.indexOf(QLatin1Char(' ')) + 1);
    // The position is tried first so that, of two rows with the same name, the picked one wins.
    if (list.contains(at) && ChooserName(list.text(at)) == name)
        return at;
    for (int i = 0; i < list.count(); ++i)
        if (ChooserName(list.text(i)) == name)
            return i;
    return -1;
}

// "3 Cut" with n = 2 gives "Cut Found 2 times"; the name is cut to 20 characters.
QString countLineText(const QString& chooserText, int n) {
    // No blank means the name starts at the first character.
    const QString name = chooserText.mid(chooserText.indexOf(QLatin1Char(' ')) + 1, 20);
    if (n == 0)
        return name + QStringLiteral(" Not Found");
    if (n == 1)
        return name + QStringLiteral(" Found 1 time");
    return name + QStringLiteral(" Found ") + QString::number(n) + QStringLiteral(" times");
}

SearchRefresh refreshSearch(const EditorOps* editor, const QString& path,
                            const QString& chooserText, const SearchItemList& list) {
    SearchRefresh refresh;
    if (!editor) {
        refresh.results = SearchRefresh::Results::Clear;
        return refresh;
    }
    refresh.caption = QStringLiteral("Pelmar Editor :") + NativeName::shown(path);
    // With nothing picked, results stays Keep: the caption is set, but no scan is made.
    if (chooserText.isEmpty())
        return refresh;

    const int row = chosenRow(chooserText, list);
    // chosenRow() may return -1, which must not reach item(), since that indexes the rows
    // directly.
    const SearchItem item = list.contains(row) ? list.item(row) : SearchItem{};
    refresh.scan = scanLines(editor->bytes(), editor->isUtf8(), item);
    refresh.results = SearchRefresh::Results::Replace;

    // The chooser, 24 pixels high, covers the top of the details list; two empty rows of 13 pixels
    // keep the text below it.
    refresh.details << QString() << QString();
    if (editor->textLength() == 0) {
        refresh.details << QStringLiteral("Open a .SRC File or Type")
                        << QStringLiteral(" Something to Begin");
        return refresh;
    }
    refresh.details << QStringLiteral("Results For:") << QStringLiteral("   ") + path
                    << QStringLiteral("   ") << countLineText(chooserText, refresh.scan.count());
    return refresh;
}
