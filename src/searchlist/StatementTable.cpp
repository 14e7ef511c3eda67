#include "searchlist/StatementTable.h"

#include "searchlist/SearchItem.h"

namespace {

struct Row {
    const char* item; ///< a built-in search item's name
    TextClass cls;
    const char* extra; ///< further words of the kind, blank-separated
    bool textLine;     ///< the rest of the line is text, not code
};

// The one table of what is coloured how. A word two items share takes the first row's class
// (DO of "Do" before the DO111 of "Home" and the DO10 of "Tool Changes").
constexpr Row kRows[] = {
    {"Do", TextClass::Control, "", false},
    {"Goto", TextClass::Control, "", false},
    {"Points", TextClass::Geometry, "", false},
    {"Lines", TextClass::Geometry, "", false},
    {"Circles", TextClass::Geometry, "", false},
    {"Sets", TextClass::Geometry, "", false},
    {"Part Boundry", TextClass::Geometry, "", false},
    {"Variables", TextClass::Geometry, "", false},
    {"Model In", TextClass::Geometry, "", false},
    {"Cut", TextClass::Motion, "", false},
    {"Move", TextClass::Motion, "", false},
    {"Circl Mill-In", TextClass::Motion, "", false},
    {"Circl Mill-Out", TextClass::Motion, "", false},
    {"Drilling", TextClass::Motion, "", false},
    {"Home", TextClass::Motion, "", false},
    {"Cutter Comp", TextClass::Motion, "", false},
    {"Feed", TextClass::Motion, "", false},
    {"Speed", TextClass::Motion, "", false},
    {"Spindle", TextClass::Motion, "", false},
    {"On Line", TextClass::Motion, "", false},
    {"Use Files", TextClass::FileStatement, "GEMFIL DIRPTH FILE", false},
    {"Machine Name", TextClass::Machine, "", false},
    {"Ident", TextClass::Machine, "", false},
    {"Base", TextClass::Machine, "", false},
    {"XFTM", TextClass::Machine, "", false},
    {"Tool Changes", TextClass::Machine, "", false},
    {"Stock", TextClass::Machine, "", false},
    {"Table", TextClass::Machine, "", false},
    {"Block Delete", TextClass::Machine, "", false},
    {"Check Points", TextClass::Machine, "", false},
    {"Colors", TextClass::Machine, "", false},
    {"Layers", TextClass::Machine, "", false},
    {"Comments", TextClass::Comment, "", true},
    {"Inserted Code", TextClass::Comment, "", true},
};

void addFirst(QHash<QByteArray, TextClass>& table, const QByteArray& word, TextClass cls) {
    if (!table.contains(word))
        table.insert(word, cls);
}

QByteArray lettersOf(const QString& pattern) {
    QByteArray word;
    for (const QChar c : pattern) {
        if (c.isLetter())
            word += char(c.toUpper().toLatin1());
        else if (!word.isEmpty())
            break;
    }
    return word;
}

} // namespace

CompacWords statementWords() {
    CompacWords words;
    const QVector<SearchItem> items = builtInSearchItems();
    for (const Row& row : kRows) {
        for (const SearchItem& item : items) {
            if (item.name != QLatin1String(row.item))
                continue;
            for (const QString& pattern : item.patterns) {
                const QByteArray word = lettersOf(pattern);
                if (word.isEmpty())
                    continue;
                // A word that stands anywhere is also a statement when it starts a line.
                addFirst(words.statements, word, row.cls);
                if (item.anywhere)
                    addFirst(words.anywhere, word, row.cls);
                if (row.textLine)
                    words.textLines.insert(word, true);
            }
        }
        for (const QByteArray& extra : QByteArray(row.extra).split(' ')) {
            if (extra.isEmpty())
                continue;
            addFirst(words.statements, extra, row.cls);
            addFirst(words.anywhere, extra, row.cls);
        }
    }
    return words;
}
