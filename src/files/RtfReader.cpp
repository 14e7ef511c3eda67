/*
 * Turns Rich Text bytes into plain text and runs of formatting in a single forward pass. Each step
 * takes one brace, control or byte; braces push and pop a copy of the current state, control words
 * change the state on top, and characters go where that state's destination sends them: the text,
 * the font table, the colour table or nowhere. Formatting is worked out only when a character is
 * put into the text, so the tables must have been read before the text that uses them. Malformed
 * input raises no error: reading goes on to the end of the outermost group or of the input.
 */
#include "files/RtfReader.h"

#include "files/Windows1252.h"

#include <QHash>
#include <QSet>

#include <vector>

namespace {

enum class Destination { Text, Skip, FontTable, ColorTable };

// What a group inherits from the one around it. Opening a group copies it and closing drops the
// copy, so a change made inside ends with the group.
struct GroupState {
    Destination destination = Destination::Text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int colorIndex = -1; // no \cf: the default colour
    int halfPoints = 0;
    int fontIndex = -1;
    int skipCount = 1; // \uc: fallback characters after each \u
};

// Groups nested deeper than this are read as if their braces were not there.
constexpr int MaxDepth = 1000;

// Words whose group holds no text of the document. The whole word must match, letter case
// included.
const QSet<QByteArray>& skippedDestinations() {
    static const QSet<QByteArray> words = {
        "stylesheet",
        "info",
        "pict",
        "object",
        "header",
        "headerl",
        "headerr",
        "headerf",
        "footer",
        "footerl",
        "footerr",
        "footerf",
        "footnote",
        "fldinst",
        "falt",
        "themedata",
        "colorschememapping",
        "latentstyles",
        "datastore",
        "xmlnstbl",
        "listtable",
        "listoverridetable",
        "revtbl",
        "rsidtbl",
        "generator",
        "filetbl",
        "nonshppict",
        "bkmkstart",
        "bkmkend",
        "author",
        "operator",
        "title",
        "subject",
        "keywords",
        "comment",
        "doccomm",
        "creatim",
        "revtim",
        "printim",
        "buptim",
        "panose",
        "template",
        "userprops",
        "private",
        "mmathPr",
        "pgdsctbl",
    };
    return words;
}

const QSet<QByteArray>& underlineWords() {
    static const QSet<QByteArray> words = {
        "ul",         "uld",       "uldash",     "uldashd", "uldashdd", "uldb",
        "ulhwave",    "ulldash",   "ulth",       "ulthd",   "ulthdash", "ulthdashd",
        "ulthdashdd", "ulthldash", "ululdbwave", "ulw",     "ulwave",
    };
    return words;
}

// A table cell ends in a tab and \row in a line break, so a table comes out as tab-separated
// lines.
const QHash<QByteArray, char16_t>& characterWords() {
    static const QHash<QByteArray, char16_t> words = {
        {"tab", u'\t'},     {"cell", u'\t'},       {"bullet", 0x2022},    {"lquote", 0x2018},
        {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emdash", 0x2014},
        {"endash", 0x2013}, {"emspace", 0x2003},   {"enspace", 0x2002},   {"qmspace", 0x2005},
    };
    return words;
}

class Parser {
public:
    explicit Parser(QByteArrayView input) : m_in(input) {}

    // Good for one call, since the document is moved out. Input that stops inside a group gives
    // what was read up to there.
    RtfDocument run() {
        while (m_pos < m_in.size() && !m_done)
            step();
        return std::move(m_doc);
    }

private:
    void step() {
        const char c = m_in[m_pos++];
        switch (c) {
        case '{':
            openGroup();
            break;
        case '}':
            closeGroup();
            break;
        case '\\':
            control();
            break;
        case '\r':
        case '\n':
        case '\0':
            break;
        default:
            character(Windows1252::toUnicode(uchar(c)));
            break;
        }
    }

    void openGroup() {
        m_skipPending = 0;
        if (m_stack.size() >= MaxDepth) {
            ++m_flattened;
            return;
        }
        m_stack.push_back(m_stack.empty() ? GroupState{} : m_stack.back());
        m_formatDirty = true;
    }

    void closeGroup() {
        m_skipPending = 0;
        // Braces past the depth limit close first, innermost first: after 1002 opening braces the
        // next two closing ones only count down, and the third pops a state.
        if (m_flattened > 0) {
            --m_flattened;
            return;
        }
        if (m_stack.empty()) {
            m_done = true;
            return;
        }
        // Stores a last font whose name was not ended by a semicolon.
        if (m_stack.back().destination == Destination::FontTable)
            commitFont();
        m_stack.pop_back();
        m_formatDirty = true;
        // The document ends with its outermost group.
        if (m_stack.empty())
            m_done = true;
    }

    // The innermost group's state. Input that does not begin with a brace gets a default group
    // here, so there is one to change. The reference holds only until the stack changes.
    GroupState& state() {
        if (m_stack.empty())
            m_stack.push_back(GroupState{});
        return m_stack.back();
    }

    void control() {
        if (m_pos >= m_in.size())
            return;
        const char c = m_in[m_pos];
        if (isLetter(c)) {
            controlWord();
            return;
        }
        ++m_pos;
        switch (c) {
        case '\'':
            hexEscape();
            break;
        case '\\':
        case '{':
        case '}':
            character(QChar(uchar(c)));
            break;
        // Drops the rest of the group, unless a following \fonttbl or \colortbl gives it a
        // destination that is read.
        case '*':
            state().destination = Destination::Skip;
            break;
        case '~':
            character(QChar(0x00A0));
            break;
        case '_':
            character(QChar(0x2011));
            break;
        // A backslash before a raw line end means \par. With CR LF the LF is then skipped as a raw
        // line end, so one break results.
        case '\r':
        case '\n':
            lineBreak();
            break;
        default: // "\-" (optional hyphen) and unknown symbols show nothing
            skipFallback();
            break;
        }
    }

    // Two hex digits give one Windows-1252 byte: \'e9 is 14 * 16 + 9 = 233, an e with acute
    // accent. When a digit is missing nothing is shown, and reading goes on at the character that
    // did not fit.
    void hexEscape() {
        int value = 0;
        for (int k = 0; k < 2; ++k) {
            const int digit = m_pos < m_in.size() ? hexDigit(m_in[m_pos]) : -1;
            if (digit < 0)
                return;
            value = value * 16 + digit;
            ++m_pos;
        }
        character(Windows1252::toUnicode(uchar(value)));
    }

    void controlWord() {
        const qsizetype start = m_pos;
        while (m_pos < m_in.size() && m_pos - start < 32 && isLetter(m_in[m_pos]))
            ++m_pos;
        const QByteArray word = m_in.sliced(start, m_pos - start).toByteArray();
        bool hasParam = false;
        bool negative = false;
        long long param = 0;
        if (m_pos < m_in.size() && m_in[m_pos] == '-') {
            negative = true;
            ++m_pos;
        }
        int digits = 0;
        while (m_pos < m_in.size() && m_in[m_pos] >= '0' && m_in[m_pos] <= '9') {
            // Digits after the tenth are consumed but not counted, so param cannot overflow; the
            // bound below then brings 9999999999 down to 2147483647.
            if (digits++ < 10)
                param = param * 10 + (m_in[m_pos] - '0');
            hasParam = true;
            ++m_pos;
        }
        if (negative)
            param = -param;
        // One space after a control word belongs to the word; a second one is text.
        if (m_pos < m_in.size() && m_in[m_pos] == ' ')
            ++m_pos;
        apply(word, hasParam, int(qBound<long long>(-2147483647LL, param, 2147483647LL)));
    }

    void apply(const QByteArray& word, bool hasParam, int param) {
        // Comes before the fallback check, because these bytes may contain braces and backslashes
        // that must not be parsed. The length is held to what is left: \bin5 with 3 bytes
        // remaining moves on by 3, and a negative length by none.
        if (word == "bin") {
            // Binary data follows unparsed, in any destination.
            m_pos += qBound(qsizetype(0), qsizetype(param), m_in.size() - m_pos);
            return;
        }
        if (word == "u") {
            if (skipFallback())
                return;
            const int unit = param < 0 ? param + 65536 : param;
            character(unit >= 0 && unit <= 0xFFFF ? QChar(char16_t(unit))
                                                  : QChar::ReplacementCharacter);
            m_skipPending = state().skipCount;
            return;
        }
        if (skipFallback())
            return;
        GroupState& s = state();
        // Set for every word, even one without effect: put() compares the formats and starts a new
        // run only when they differ.
        m_formatDirty = true;
        // \b and \b1 switch on, \b0 switches off.
        const bool on = !hasParam || param != 0;
        // The order matters: words that set a destination come first, then those of the two
        // tables, so that \f names an entry inside the font table but selects a font elsewhere.
        if (word == "fonttbl")
            s.destination = Destination::FontTable;
        else if (word == "colortbl")
            s.destination = Destination::ColorTable;
        else if (skippedDestinations().contains(word))
            s.destination = Destination::Skip;
        else if (s.destination == Destination::FontTable)
            fontTableWord(word, param);
        else if (s.destination == Destination::ColorTable)
            colorTableWord(word, param);
        else if (word == "par" || word == "line" || word == "page" || word == "sect" ||
                 word == "row")
            lineBreak();
        else if (auto ch = characterWords().constFind(word); ch != characterWords().cend())
            character(QChar(*ch));
        else if (word == "b")
            s.bold = on;
        else if (word == "i")
            s.italic = on;
        else if (underlineWords().contains(word))
            s.underline = on;
        else if (word == "ulnone")
            s.underline = false;
        else if (word == "strike" || word == "striked")
            s.strikeOut = on;
        else if (word == "cf")
            s.colorIndex = param;
        else if (word == "fs")
            s.halfPoints = hasParam ? qMax(0, param) : 24;
        else if (word == "f")
            s.fontIndex = param;
        else if (word == "deff")
            m_defaultFont = param;
        else if (word == "uc")
            s.skipCount = qMax(0, param);
        else if (word == "plain") {
            s.bold = s.italic = s.underline = s.strikeOut = false;
            s.colorIndex = -1;
            s.halfPoints = 0;
            s.fontIndex = -1;
        }
    }

    // Inside the fallback of a \u: the control counts as one skipped character.
    bool skipFallback() {
        if (m_skipPending <= 0)
            return false;
        --m_skipPending;
        return true;
    }

    // A new \f also ends the entry before it, in case that one had no semicolon.
    void fontTableWord(const QByteArray& word, int param) {
        if (word == "f") {
            commitFont();
            m_fontEntry = param;
        }
    }

    void colorTableWord(const QByteArray& word, int param) {
        const int value = qBound(0, param, 255);
        if (word == "red")
            m_red = value;
        else if (word == "green")
            m_green = value;
        else if (word == "blue")
            m_blue = value;
        else
            return;
        m_colorSet = true;
    }

    // Stores the collected name under the current number, a later entry replacing an earlier one.
    // The name is cleared each time, so a second call, at the closing brace after a semicolon,
    // stores nothing.
    void commitFont() {
        if (m_fontEntry >= 0 && !m_fontName.trimmed().isEmpty())
            m_fonts.insert(m_fontEntry, m_fontName.trimmed());
        m_fontName.clear();
    }

    // Every character, however it was written, comes through here, so the fallback count is kept
    // in one place and applies in any destination.
    void character(QChar ch) {
        if (skipFallback())
            return;
        switch (state().destination) {
        case Destination::Skip:
            return;
        case Destination::FontTable:
            if (ch == u';') {
                commitFont();
                m_fontEntry = -1;
            } else if (ch.unicode() >= 0x20) { // a name holds no control characters
                m_fontName.append(ch);
            }
            return;
        case Destination::ColorTable:
            // An entry without components stands for the default colour, which m_colorSet tells
            // from black. In "\colortbl;\red255\green0\blue0;" entry 0 has no colour and entry 1
            // is 0xFF0000.
            if (ch == u';') {
                m_colors.push_back(m_colorSet ? std::optional<quint32>(quint32(
                                                    (m_red << 16) | (m_green << 8) | m_blue))
                                              : std::nullopt);
                m_red = m_green = m_blue = 0;
                m_colorSet = false;
            }
            return;
        case Destination::Text:
            break;
        }
        // A carriage return or line feed given as a character (\'0d, \u10) is a line break
        // like \par, so every break in the text is "\r\n"; the pair \'0d\'0a is one break.
        if (ch == u'\r' || ch == u'\n') {
            if (!(ch == u'\n' && m_afterCharacterCr))
                lineBreak();
            // Must follow lineBreak(), as put() clears the flag.
            m_afterCharacterCr = ch == u'\r';
            return;
        }
        put(ch);
    }

    void lineBreak() {
        if (state().destination != Destination::Text)
            return;
        put(QChar(u'\r'));
        put(QChar(u'\n'));
    }

    // Adds one character and keeps the runs gapless: a new run starts at the text's present
    // length, and only when the format really changed. A group that opens and closes without
    // changing the format therefore does not split a run.
    void put(QChar ch) {
        m_afterCharacterCr = false;
        if (m_formatDirty || m_doc.runs.isEmpty()) {
            const RtfFormat format = resolved();
            if (m_doc.runs.isEmpty() || m_doc.runs.back().format != format)
                m_doc.runs.append(RtfRun{m_doc.text.size(), 0, format});
            m_formatDirty = false;
        }
        m_doc.text.append(ch);
        ++m_doc.runs.back().length;
    }

    // Looks up the table numbers of the current state. A colour outside the table gives the
    // default colour; without \f the \deff font applies, and an unknown font number gives an empty
    // name.
    RtfFormat resolved() {
        const GroupState& s = state();
        RtfFormat f;
        f.bold = s.bold;
        f.italic = s.italic;
        f.underline = s.underline;
        f.strikeOut = s.strikeOut;
        if (s.colorIndex >= 0 && s.colorIndex < int(m_colors.size()))
            f.color = m_colors[size_t(s.colorIndex)];
        f.halfPoints = s.halfPoints;
        f.fontName = m_fonts.value(s.fontIndex >= 0 ? s.fontIndex : m_defaultFont);
        return f;
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static int hexDigit(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // A view, not a copy: the bytes must outlive the parser.
    QByteArrayView m_in;
    qsizetype m_pos = 0;
    bool m_done = false;
    std::vector<GroupState> m_stack;
    // Open groups beyond MaxDepth, which have no state of their own.
    int m_flattened = 0;
    int m_skipPending = 0;
    bool m_formatDirty = true;
    bool m_afterCharacterCr = false; ///< the last thing read was a carriage return character

    QHash<int, QString> m_fonts;
    int m_defaultFont = -1;
    // The font number being defined; -1 between entries, when a name is not stored.
    int m_fontEntry = -1;
    QString m_fontName;

    std::vector<std::optional<quint32>> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;

    RtfDocument m_doc;
};

} // namespace

RtfDocument RtfReader::read(QByteArrayView rtf) {
    return Parser(rtf).run();
}
