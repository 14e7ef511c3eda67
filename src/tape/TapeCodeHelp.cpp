/*
 * Looks up the help text of a G or M word in a hash that is filled from a fixed table and then
 * overlaid with a machine's stored codes. Added codes and looked-up words both pass through
 * normalised(), so different spellings of one code meet at one key. The fixed table is inserted as
 * it stands, so its entries must already be written in that form. describeAt() finds the word
 * under a column with the lexer and hands its bytes to describe().
 */
#include "tape/TapeCodeHelp.h"

#include "settings/SettingsStore.h"
#include "tape/TapeMachineStore.h"

#include <vector>

namespace {

struct Code {
    const char* code;
    const char* text;
};

// The codes most Fanuc-style milling controls share; machine makers' own codes come from the
// settings.
constexpr Code kBuiltIn[] = {
    {"G0", "rapid positioning"},
    {"G1", "linear interpolation (feed)"},
    {"G2", "circular interpolation clockwise"},
    {"G3", "circular interpolation counter-clockwise"},
    {"G4", "dwell"},
    {"G9", "exact stop"},
    {"G10", "programmable data input (offsets)"},
    {"G15", "polar coordinates off"},
    {"G16", "polar coordinates on"},
    {"G17", "XY plane"},
    {"G18", "ZX plane"},
    {"G19", "YZ plane"},
    {"G20", "inch input"},
    {"G21", "millimetre input"},
    {"G28", "return to reference point"},
    {"G30", "return to second reference point"},
    {"G31", "skip function (probe)"},
    {"G40", "cutter compensation off"},
    {"G41", "cutter compensation left"},
    {"G42", "cutter compensation right"},
    {"G43", "tool length compensation plus"},
    {"G44", "tool length compensation minus"},
    {"G49", "tool length compensation off"},
    {"G50", "scaling off"},
    {"G51", "scaling on"},
    {"G50.1", "mirror image off"},
    {"G51.1", "mirror image on"},
    {"G52", "local coordinate system"},
    {"G53", "machine coordinate system"},
    {"G54", "work offset 1"},
    {"G55", "work offset 2"},
    {"G56", "work offset 3"},
    {"G57", "work offset 4"},
    {"G58", "work offset 5"},
    {"G59", "work offset 6"},
    {"G61", "exact stop mode"},
    {"G64", "cutting mode"},
    {"G65", "macro call"},
    {"G66", "modal macro call"},
    {"G67", "modal macro call off"},
    {"G68", "coordinate rotation on"},
    {"G69", "coordinate rotation off"},
    {"G73", "high-speed peck drilling cycle"},
    {"G74", "left-hand tapping cycle"},
    {"G76", "fine boring cycle"},
    {"G80", "canned cycle off"},
    {"G81", "drilling cycle"},
    {"G82", "drilling cycle with dwell"},
    {"G83", "peck drilling cycle"},
    {"G84", "tapping cycle"},
    {"G85", "boring cycle (feed out)"},
    {"G86", "boring cycle (spindle stop, rapid out)"},
    {"G87", "back boring cycle"},
    {"G88", "boring cycle (dwell, manual out)"},
    {"G89", "boring cycle with dwell (feed out)"},
    {"G90", "absolute positioning"},
    {"G91", "incremental positioning"},
    {"G90.1", "absolute arc centres"},
    {"G91.1", "incremental arc centres"},
    {"G92", "set work coordinates"},
    {"G93", "inverse time feed"},
    {"G94", "feed per minute"},
    {"G95", "feed per revolution"},
    {"G96", "constant surface speed"},
    {"G97", "constant spindle speed"},
    {"G98", "canned cycle return to initial level"},
    {"G99", "canned cycle return to R level"},
    {"M0", "program stop"},
    {"M1", "optional stop"},
    {"M2", "program end"},
    {"M3", "spindle on clockwise"},
    {"M4", "spindle on counter-clockwise"},
    {"M5", "spindle stop"},
    {"M6", "tool change"},
    {"M7", "mist coolant on"},
    {"M8", "coolant on"},
    {"M9", "coolant off"},
    {"M19", "spindle orientation"},
    {"M29", "rigid tapping"},
    {"M30", "program end and rewind"},
    {"M48", "feed and speed overrides on"},
    {"M49", "feed and speed overrides off"},
    {"M97", "local subprogram call (to a block)"},
    {"M98", "subprogram call"},
    {"M99", "subprogram end (return)"},
};

} // namespace

TapeCodeHelp::TapeCodeHelp() {
    for (const Code& c : kBuiltIn)
        m_codes.insert(QString::fromLatin1(c.code), QString::fromLatin1(c.text));
}

TapeCodeHelp TapeCodeHelp::forMachine(const SettingsStore& settings, const QString& machine) {
    TapeCodeHelp help;
    // The section is built from the stored name, not from the argument: the store matches names
    // without regard to case, so the two may be spelled differently.
    if (const auto stored = TapeMachineStore::read(settings, machine))
        help.addCodes(settings, sectionOf(stored->name));
    return help;
}

QString TapeCodeHelp::sectionOf(const QString& machine) {
    return QStringLiteral("Tape Machines\\%1\\%2").arg(machine, QLatin1String(kSection));
}

// Read from the table and not from m_codes, because a QHash keeps no order.
QList<std::pair<QString, QString>> TapeCodeHelp::builtIn() {
    QList<std::pair<QString, QString>> codes;
    for (const Code& c : kBuiltIn)
        codes.append({QString::fromLatin1(c.code), QString::fromLatin1(c.text)});
    return codes;
}

void TapeCodeHelp::addCodes(const SettingsStore& settings, const QString& section) {
    for (const auto& [name, value] : settings.ListSection(section))
        addCode(name, value);
}

// A code that normalises to nothing or a blank text is skipped, so a blank setting leaves the
// built-in text in place. Otherwise insert() overwrites: a stored "M08" becomes the key "M8" and
// replaces that entry's text.
void TapeCodeHelp::addCode(const QString& code, const QString& text) {
    const QString key = normalised(code.toLatin1());
    if (!key.isEmpty() && !text.trimmed().isEmpty())
        m_codes.insert(key, text.trimmed());
}

namespace {

/// The word as written, its letter in upper case and its blanks taken out.
QString written(QByteArrayView word) {
    QString out;
    for (const char c : word)
        if (c != ' ' && c != '\t')
            out += QLatin1Char(c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c);
    return out;
}

} // namespace

// Splits the number at its first point and strips zeros from the whole part only. For "g 083.10",
// written() gives "G083.10", the whole part "083" becomes "83", and the result is "G83.10". Zeros
// at the end of the fraction stay, so "G54.1" and "G54.10" are different keys.
QString TapeCodeHelp::normalised(QByteArrayView word) {
    const QString w = written(word);
    if (w.size() < 2 || (w[0] != QLatin1Char('G') && w[0] != QLatin1Char('M')))
        return {};
    const QString number = w.mid(1);
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? number : number.left(point);
    const QString fraction = point < 0 ? QString() : number.mid(point + 1);
    // True for an empty string as well, which is why the test below asks about emptiness
    // separately.
    auto digitsOnly = [](const QString& s) {
        for (const QChar c : s)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        return true;
    };
    // Refuses "G.1" for its empty whole part and "G5." for its empty fraction. A second point, as
    // in "G1.2.3", lands in the fraction and fails the digit test.
    if (whole.isEmpty() || !digitsOnly(whole) || !digitsOnly(fraction) ||
        (point >= 0 && fraction.isEmpty()))
        return {};
    // Stops at one digit, so "G00" becomes "G0" and not a bare "G".
    while (whole.size() > 1 && whole[0] == QLatin1Char('0'))
        whole.remove(0, 1);
    return w.left(1) + whole + (point < 0 ? QString() : QLatin1Char('.') + fraction);
}

// The text starts with the word as typed, not with its key: "g01" is found under "G1" but
// described as "G01 linear interpolation (feed)". A word that is no code normalises to an empty
// string, which is never a key.
QString TapeCodeHelp::describe(QByteArrayView word) const {
    const auto it = m_codes.constFind(normalised(word));
    return it == m_codes.cend() ? QString() : written(word) + QLatin1Char(' ') + it.value();
}

QString TapeCodeHelp::describeAt(QByteArrayView line, qsizetype column, TapeDialect dialect) const {
    if (column < 0 || column >= line.size())
        return {};
    // A line on its own is read as one inside the tape: a "%" is no leader's start.
    TapeBlockLexer lexer(dialect);
    lexer.setBeforeFirstPercent(false);
    std::vector<TapeToken> tokens;
    lexer.lexLine(line, tokens);
    for (const TapeToken& t : tokens) {
        // The first token that ends beyond the column is the one examined, which relies on the
        // tokens being in line order. A token at start 4 with length 3 covers columns 4 to 6, so
        // column 7 moves on to the next.
        if (column >= t.start + t.length)
            continue;
        // The search ends here whatever the token is; a neighbouring G or M word is not tried
        // instead.
        if (t.kind != TapeTokenKind::Word || (t.letter != 'G' && t.letter != 'M'))
            return {};
        return describe(line.sliced(t.start, t.length));
    }
    return {};
}
