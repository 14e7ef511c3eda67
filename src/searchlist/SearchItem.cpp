/*
 * Converts search items to and from their one-line text and supplies the built-in ones. The parser
 * undoes what BuildItemText joins: it cuts at the first "=" and then at one "~" after another,
 * handing the rest on from field to field and trimming what it cuts out. The check mark is not
 * part of the text, so a parsed item comes back unchecked.
 */
#include "searchlist/SearchItem.h"

namespace {

/// Count characters from the 1-based index; out-of-range parts give an empty text.
QString copyText(const QString& s, qsizetype index, qsizetype count) {
    // A missing separator arrives here as a count of -1 or -2 and has to be caught, since
    // QString::mid takes -1 as all the rest. A count past the end is cut short by mid.
    if (count <= 0 || index < 1 || index > s.size())
        return {};
    return s.mid(index - 1, count);
}

QString flagWord(bool flag) {
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

bool isTrueWord(const QString& word) {
    return trimControl(word).toLower() == QLatin1String("true");
}

SearchItem builtIn(const char* name, const char* first, const char* second, const char* third,
                   bool withNumber, bool anywhere, bool checked) {
    SearchItem item;
    item.name = QString::fromLatin1(name);
    item.patterns = {QString::fromLatin1(first), QString::fromLatin1(second),
                     QString::fromLatin1(third)};
    item.withNumber = withNumber;
    item.anywhere = anywhere;
    item.checked = checked;
    return item;
}

} // namespace

QString trimControl(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

QString BuildItemText(const SearchItem& item) {
    // "$ Used" becomes "$ Used = $ ~  ~  ~ false ~ false": empty patterns keep their separators,
    // so the fields after them stay in place.
    const QString sep = QStringLiteral(" ~ ");
    return item.name + QStringLiteral(" = ") + item.patterns[0] + sep + item.patterns[1] + sep +
           item.patterns[2] + sep + flagWord(item.withNumber) + sep + flagWord(item.anywhere);
}

SearchItem ParseItemText(const QString& text) {
    SearchItem item;
    QString rest = text;

    // Positions are 1-based, 0 meaning "not found", so that a missing separator yields an
    // empty field and leaves the whole rest for the next one.
    qsizetype at = rest.indexOf(QLatin1Char('=')) + 1;
    // For "Circles = DCIR ~ DC ~ C ~ true ~ false" at is 9: the name is the 8 characters before
    // it, trimmed, and rest goes on with the blank before DCIR.
    item.name = trimControl(copyText(rest, 1, at - 1));
    rest = copyText(rest, at + 1, rest.size());

    // The character dropped from each field is the blank of the " ~ " around it.
    at = rest.indexOf(QLatin1Char('~')) + 1;
    item.patterns[0] = trimControl(copyText(rest, 1, at - 2));
    rest = copyText(rest, at + 1, rest.size());

    QString withNumberWord;
    // In a built text rest now starts with the blank after a "~", so copying starts at 2: in " DC
    // ~ C" at is 5, and the 3 characters "DC " are trimmed to "DC".
    for (QString* field : {&item.patterns[1], &item.patterns[2], &withNumberWord}) {
        at = rest.indexOf(QLatin1Char('~')) + 1;
        *field = trimControl(copyText(rest, 2, at - 2));
        rest = copyText(rest, at + 1, rest.size());
    }
    item.withNumber = isTrueWord(withNumberWord);
    // No "~" ends the last field, so all that is left must be the word "true", in either case, for
    // the flag to be set.
    item.anywhere = isTrueWord(rest);
    return item;
}

QString ChooserName(const QString& text) {
    // Without an "=" at is 0 and the name comes out empty.
    const qsizetype at = text.indexOf(QLatin1Char('=')) + 1;
    return copyText(text, 1, at - 2);
}

// Where one pattern of an item begins with another, the longer stands first, because the matcher
// tests for a digit only after the first pattern that fits: with "DC" ahead of "DCIR", the line
// "DCIR1" would fail on its "I". The flags are withNumber, anywhere and checked, in that order.
QVector<SearchItem> builtInSearchItems() {
    const bool y = true;
    const bool n = false;
    return {
        builtIn("# Used", "#", "", "", y, y, y),
        builtIn("$ Used", "$", "", "", n, n, y),
        builtIn("<> Labels", "<", "", "", y, n, y),
        builtIn("Base", "BASE", "", "", n, n, n),
        builtIn("Block Delete", "BD/O", "", "", n, y, n),
        builtIn("Check Points", "CHKPT,", "", "", n, n, y),
        builtIn("Circl Mill-In", "ICON", "IC", "", n, n, n),
        builtIn("Circl Mill-Out", "OCON", "OC", "", n, n, n),
        builtIn("Circles", "DCIR", "DC", "C", y, n, y),
        builtIn("Colors", "PEN#", "PEN", "", y, y, y),
        builtIn("Comments", "INSRT,", "", "", n, n, n),
        builtIn("Cut", "CUT,", "", "", n, n, y),
        builtIn("Cutter Comp", "CDCR", "CDCL", "CDC", n, y, y),
        builtIn("Do", "DO#", "DO", "", y, y, y),
        builtIn("Drilling", "DRL,", "", "", n, n, y),
        builtIn("Feed", "IPR", "IPM", "", n, y, n),
        builtIn("Goto", "GOTO#", "GOTO", "", y, y, y),
        builtIn("Home", "HOME", "DO111", "", n, n, y),
        builtIn("Ident", "IDENT,", "", "", n, n, n),
        builtIn("Inserted Code", "INSRTS,", "", "", n, n, n),
        builtIn("Layers", "TLAYER", "", "", n, y, n),
        builtIn("Lines", "DLN", "DL", "L", y, n, y),
        builtIn("Machine Name", "MACHIN,", "M,", "", n, n, n),
        builtIn("Model In", "DREF", "", "", n, n, y),
        builtIn("Move", "MOVE,", "MV,", "", n, n, n),
        builtIn("On Line", "ONLN", "", "", y, y, n),
        builtIn("Part Boundry", "DPB", "PB", "", y, n, y),
        builtIn("Points", "DPT", "PT", "P", y, n, n),
        builtIn("Sets", "DSET", "SET", "S", y, n, y),
        builtIn("Speed", "RPM", "FPM", "", n, y, n),
        builtIn("Spindle", ",SPN", "", "", n, y, n),
        builtIn("Stock", "STK#", "STK.", "STK", n, y, n),
        builtIn("Table", ",TB#", ",TB", "", y, y, n),
        builtIn("Tool Changes", "ATCHG", "MTCHG", "DO10", n, n, y),
        builtIn("Use Files", "SAVE(", "USE(", "", n, n, y),
        builtIn("Variables", "DVR", "DV", "V", y, y, y),
        builtIn("XFTM", "XFTM", "", "", n, n, y),
    };
}
