/*
 * Splits one line of tape text into tokens by looking up each byte's class in a 256-entry table
 * and letting a switch on that class choose the rule. The scan helpers take a position and the
 * line's length n and return the position just past what they read, or -1 where their rule does
 * not apply. lexLine keeps the place in the block and the bracket depth for one line, while the
 * leader flag lasts from line to line, so lines must come in order or the caller must restore the
 * flag. numberOf later turns a token's value range into a double, given the same line text.
 */
#include "colouring/TapeBlockLexer.h"

#include <array>
#include <cstring>

namespace {

// Other has to stay first: its value is zero, which is what table entries not named in makeClasses
// hold.
enum CharClass : std::uint8_t {
    Other,
    Letter,
    Digit,
    Blank,
    Point,
    Sign, // + -
    Star, // * =
    Slash,
    Hash,
    Open,  // [
    Close, // ]
    Paren, // (
    Semicolon,
    Percent,
    Colon,
    Less,
    Comma,
};

// Bytes without an entry, such as ")", ">" and those above 127, stay Other. "=" shares the class
// of "*" because lexLine makes an operator of either one.
constexpr std::array<std::uint8_t, 256> makeClasses() {
    std::array<std::uint8_t, 256> t{};
    for (int c = 'A'; c <= 'Z'; ++c) {
        t[c] = Letter;
        t[c + 32] = Letter;
    }
    for (int c = '0'; c <= '9'; ++c)
        t[c] = Digit;
    t[' '] = t['\t'] = t['\r'] = t['\0'] = Blank;
    t['.'] = Point;
    t['+'] = t['-'] = Sign;
    t['*'] = t['='] = Star;
    t['/'] = Slash;
    t['#'] = Hash;
    t['['] = Open;
    t[']'] = Close;
    t['('] = Paren;
    t[';'] = Semicolon;
    t['%'] = Percent;
    t[':'] = Colon;
    t['<'] = Less;
    t[','] = Comma;
    return t;
}
constexpr std::array<std::uint8_t, 256> kClass = makeClasses();

// The cast matters where char is signed: a byte above 127 would otherwise be a negative index.
inline std::uint8_t classOf(char c) {
    return kClass[std::uint8_t(c)];
}
inline char upper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 32) : c;
}

struct NamedWord {
    const char* name;
    TapeTokenKind kind;
};
// Names are in upper case and at most five letters long. namedWord's buffer and length test depend
// on that, so a longer name needs both changed.
constexpr NamedWord kNamedWords[] = {
    {"IF", TapeTokenKind::MacroWord},    {"GOTO", TapeTokenKind::MacroWord},
    {"WHILE", TapeTokenKind::MacroWord}, {"DO", TapeTokenKind::MacroWord},
    {"END", TapeTokenKind::MacroWord},   {"THEN", TapeTokenKind::MacroWord},
    {"EQ", TapeTokenKind::MacroWord},    {"NE", TapeTokenKind::MacroWord},
    {"GT", TapeTokenKind::MacroWord},    {"LT", TapeTokenKind::MacroWord},
    {"GE", TapeTokenKind::MacroWord},    {"LE", TapeTokenKind::MacroWord},
    {"AND", TapeTokenKind::MacroWord},   {"OR", TapeTokenKind::MacroWord},
    {"XOR", TapeTokenKind::MacroWord},   {"MOD", TapeTokenKind::MacroWord},
    {"SIN", TapeTokenKind::Function},    {"COS", TapeTokenKind::Function},
    {"TAN", TapeTokenKind::Function},    {"ATAN", TapeTokenKind::Function},
    {"ASIN", TapeTokenKind::Function},   {"ACOS", TapeTokenKind::Function},
    {"SQRT", TapeTokenKind::Function},   {"ABS", TapeTokenKind::Function},
    {"ROUND", TapeTokenKind::Function},  {"FIX", TapeTokenKind::Function},
    {"FUP", TapeTokenKind::Function},    {"LN", TapeTokenKind::Function},
    {"EXP", TapeTokenKind::Function},    {"BIN", TapeTokenKind::Function},
    {"BCD", TapeTokenKind::Function},
};

/// The kind of a run of two or more letters when it is a macro word or function, else Unknown.
TapeTokenKind namedWord(const char* p, int length) {
    // Five letters and the closing zero fill up[6], so longer runs must be turned away before the
    // copy.
    if (length > 5)
        return TapeTokenKind::Unknown;
    char up[6] = {};
    for (int i = 0; i < length; ++i)
        up[i] = upper(p[i]);
    for (const NamedWord& w : kNamedWords) {
        if (std::strcmp(w.name, up) == 0)
            return w.kind;
    }
    return TapeTokenKind::Unknown;
}

// Returns i itself when no blank stands there, and n when blanks reach the end, so callers must
// test against n before reading p[i].
int skipBlanks(const char* p, int i, int n) {
    while (i < n && classOf(p[i]) == Blank)
        ++i;
    return i;
}

/// The end of the digits of a number at i ("12", "1.5", "5.", ".5"), or -1 without a digit.
int scanDigits(const char* p, int i, int n) {
    const int begin = i;
    while (i < n && classOf(p[i]) == Digit)
        ++i;
    bool digits = i > begin;
    // One point is taken at most, so "1.2.3" ends after "1.2". A lone "." leaves digits false and
    // gives -1.
    if (i < n && p[i] == '.') {
        const int afterPoint = ++i;
        while (i < n && classOf(p[i]) == Digit)
            ++i;
        digits = digits || i > afterPoint;
    }
    return digits ? i : -1;
}

/// The end of a bracketed expression opening at i: after its matching "]", or where a comment
/// or the line begins to end when it is not closed.
int scanBrackets(const char* p, int i, int n) {
    // For "[#1+[2]]" at 0 the depth goes 1, 2, 1, 0 and the result is 8. Breaking off at "(" or
    // ";" leaves that character for lexLine to read as a token of its own.
    int depth = 0;
    for (; i < n; ++i) {
        const char c = p[i];
        if (c == '[') {
            ++depth;
        } else if (c == ']') {
            if (--depth == 0)
                return i + 1;
        } else if (c == '(' || c == ';') {
            break;
        }
    }
    return i;
}

/// The end of a variable "#101" or "#[...]" at i, or -1 when "#" stands alone.
int scanVariable(const char* p, int i, int n) {
    int j = i + 1;
    // The digits or bracket must follow "#" directly, as blanks are not skipped here.
    if (j < n && p[j] == '[')
        return scanBrackets(p, j, n);
    const int begin = j;
    while (j < n && classOf(p[j]) == Digit)
        ++j;
    return j > begin ? j : -1;
}

/// The end of a word's value starting right after its letter, or -1 when none stands there.
/// plain says whether the value is a plain number.
int scanValue(const char* p, int i, int n, bool& plain) {
    // Set first, so that variables, brackets and failures leave it false without further care.
    plain = false;
    i = skipBlanks(p, i, n);
    // One sign is accepted, with blanks on both sides of it, so "X - 1.5" is a single word.
    if (i < n && classOf(p[i]) == Sign)
        i = skipBlanks(p, i + 1, n);
    if (i >= n)
        return -1;
    switch (classOf(p[i])) {
    case Digit:
    case Point: {
        const int end = scanDigits(p, i, n);
        plain = end >= 0;
        return end;
    }
    case Hash:
        return scanVariable(p, i, n);
    case Open:
        return scanBrackets(p, i, n);
    default:
        return -1;
    }
}

} // namespace

TapeBlockLexer::TapeBlockLexer(TapeDialect dialect) : m_dialect(dialect) {}

void TapeBlockLexer::reset() {
    m_beforeFirstPercent = true;
}

void TapeBlockLexer::lexLine(QByteArrayView line, std::vector<TapeToken>& out) {
    out.clear();
    const char* p = line.data();
    const int n = int(line.size());
    // Each line begins a block, whichever way the dialect reads ";".
    bool blockStart = true;
    int depth = 0; // of brackets standing outside a word
    int i = 0;

    // The returned reference points into out and holds only until the next push, which may move
    // the vector's storage. For a merged Unknown it is the earlier token, now longer.
    auto push = [&](TapeTokenKind kind, int start, int end) -> TapeToken& {
        // Characters no rule takes are gathered into one token.
        if (kind == TapeTokenKind::Unknown && !out.empty() &&
            out.back().kind == TapeTokenKind::Unknown &&
            out.back().start + out.back().length == start) {
            out.back().length = end - out.back().start;
            return out.back();
        }
        TapeToken& t = out.emplace_back();
        t.kind = kind;
        t.start = start;
        t.length = end - start;
        return t;
    };

    while (i < n) {
        const char c = p[i];
        const std::uint8_t cls = classOf(c);
        // The continue passes over the update of blockStart at the loop's end, so an indented
        // "O1234" still counts as standing at the block's start.
        if (cls == Blank) {
            const int end = skipBlanks(p, i, n);
            push(TapeTokenKind::Blank, i, end);
            i = end;
            continue;
        }
        bool startsBlock = false;
        switch (cls) {
        case Letter: {
            int j = i + 1;
            while (j < n && classOf(p[j]) == Letter)
                ++j;
            // Only a whole run of letters can be a named word: "GOTO10" gives GOTO and then the
            // number 10. In "XY1" the run is not known, so X is tried alone, has no value and
            // becomes Unknown, and the next pass reads "Y1" as a word.
            if (j - i >= 2) {
                const TapeTokenKind named = namedWord(p + i, j - i);
                if (named != TapeTokenKind::Unknown) {
                    push(named, i, j);
                    i = j;
                    break;
                }
            }
            const char letter = upper(c);
            bool plain = false;
            const int end = scanValue(p, i + 1, n, plain);
            if (end < 0) {
                push(TapeTokenKind::Unknown, i, i + 1);
                i = i + 1;
                break;
            }
            TapeTokenKind kind = TapeTokenKind::Word;
            // A program number needs the block's start and plain digits, so "O#1" is an ordinary
            // Word. A sequence number may stand later in the block.
            if (letter == 'O' && blockStart && plain)
                kind = TapeTokenKind::ProgramNumber;
            else if (letter == 'N' && plain)
                kind = TapeTokenKind::Sequence;
            // The value range keeps the sign and blanks: "X - 1.5" at 0 has end 7, valueStart 1
            // and valueLength 6. numberOf skips them again.
            TapeToken& t = push(kind, i, end);
            t.letter = letter;
            t.valueStart = i + 1;
            t.valueLength = end - i - 1;
            i = end;
            break;
        }
        case Digit:
        case Point: {
            const int end = scanDigits(p, i, n);
            if (end < 0) {
                push(TapeTokenKind::Unknown, i, i + 1);
                ++i;
            } else {
                push(TapeTokenKind::Number, i, end);
                i = end;
            }
            break;
        }
        // A comma separates arguments only within brackets; at depth 0 it is Unknown. Signs get
        // here only when no address letter took them into its value, as in "#1=-2".
        case Sign:
        case Star:
        case Comma:
            push(cls == Comma && depth == 0 ? TapeTokenKind::Unknown : TapeTokenKind::Operator, i,
                 i + 1);
            ++i;
            break;
        case Slash:
            // At a block's start "/3" gives level 3 and a bare "/" level 1. In "/0" the zero is
            // not part of the token and follows as a Number. Elsewhere the slash is a division.
            if (blockStart) {
                int end = i + 1;
                int level = 1;
                if (end < n && p[end] >= '1' && p[end] <= '9')
                    level = p[end++] - '0';
                TapeToken& t = push(TapeTokenKind::BlockDelete, i, end);
                t.level = level;
                i = end;
            } else {
                push(TapeTokenKind::Operator, i, i + 1);
                ++i;
            }
            break;
        case Hash: {
            const int end = scanVariable(p, i, n);
            if (end < 0) {
                push(TapeTokenKind::Unknown, i, i + 1);
                ++i;
            } else {
                push(TapeTokenKind::Variable, i, end);
                i = end;
            }
            break;
        }
        case Open:
        case Close:
            // A "]" without its "[" leaves the depth at 0 instead of making it negative. Brackets
            // inside a word's value were consumed by scanBrackets and are not counted here.
            depth += cls == Open ? 1 : (depth > 0 ? -1 : 0);
            push(TapeTokenKind::Bracket, i, i + 1);
            ++i;
            break;
        case Paren: {
            // When "(" is the last byte the search length is 0, nothing is found, and the comment
            // is one byte long and unclosed.
            const void* close = std::memchr(p + i + 1, ')', size_t(n - i - 1));
            const int end = close ? int(static_cast<const char*>(close) - p) + 1 : n;
            push(TapeTokenKind::Comment, i, end).unclosed = close == nullptr;
            i = end;
            break;
        }
        case Semicolon:
            if (m_dialect.semicolonComment) {
                push(TapeTokenKind::Comment, i, n);
                i = n;
            } else {
                push(TapeTokenKind::EndOfBlock, i, i + 1);
                ++i;
                // What follows on the same line is a new block, and a bracket left open before the
                // ";" must not affect its commas.
                startsBlock = true;
                depth = 0;
            }
            break;
        case Percent:
            push(TapeTokenKind::Percent, i, i + 1);
            ++i;
            // Only the first "%" since reset has a leader. It runs to the line's end, or to a ";"
            // that ends blocks: with that dialect "%ABC;O12" gives Percent, Leader "ABC",
            // EndOfBlock and ProgramNumber.
            if (m_beforeFirstPercent) {
                m_beforeFirstPercent = false;
                int end = i;
                while (end < n && !(p[end] == ';' && !m_dialect.semicolonComment))
                    ++end;
                // Avoids a token of length zero when nothing follows the "%".
                if (end > i)
                    push(TapeTokenKind::Leader, i, end);
                i = end;
            }
            // A "%" does not use up the block's start, so a program number right after a later "%"
            // is still recognised.
            startsBlock = blockStart;
            break;
        case Colon:
        case Less: {
            int end = -1;
            // The colon needs at least one digit, with blanks allowed before it, and "<" needs a
            // ">" on the same line. Otherwise end stays -1 and the single character becomes
            // Unknown.
            if (blockStart && cls == Colon) {
                const int digitsEnd = skipBlanks(p, i + 1, n);
                int j = digitsEnd;
                while (j < n && classOf(p[j]) == Digit)
                    ++j;
                end = j > digitsEnd ? j : -1;
            } else if (blockStart) {
                const void* close = std::memchr(p + i + 1, '>', size_t(n - i - 1));
                end = close ? int(static_cast<const char*>(close) - p) + 1 : -1;
            }
            if (end < 0) {
                push(TapeTokenKind::Unknown, i, i + 1);
                ++i;
            } else if (cls == Colon) {
                TapeToken& t = push(TapeTokenKind::ProgramNumber, i, end);
                // Lets callers treat ":1234" and "O1234" alike.
                t.letter = 'O';
                t.valueStart = i + 1;
                t.valueLength = end - i - 1;
                i = end;
            } else {
                TapeToken& t = push(TapeTokenKind::ProgramName, i, end);
                t.valueStart = i + 1;
                // Leaves out both angle brackets: "<AB>" at 0 has end 4, so the value starts at 1
                // and is 2 long.
                t.valueLength = end - i - 2;
                i = end;
            }
            break;
        }
        default:
            push(TapeTokenKind::Unknown, i, i + 1);
            ++i;
            break;
        }
        // Any token but a blank ends the block's start unless its case has set startsBlock.
        blockStart = startsBlock;
    }
}

bool TapeBlockLexer::numberOf(QByteArrayView line, const TapeToken& token, double& value,
                              bool* hasPoint) {
    const char* p = line.data();
    int i = token.valueStart;
    const int n = token.valueStart + token.valueLength;
    // Guards against a token whose range does not fit this line. A token without a value, such as
    // a Number, has an empty range and fails at the digit count below.
    if (n > int(line.size()) || i < 0)
        return false;
    i = skipBlanks(p, i, n);
    bool negative = false;
    if (i < n && classOf(p[i]) == Sign) {
        negative = p[i] == '-';
        i = skipBlanks(p, i + 1, n);
    }
    const int begin = i;
    // For "-12.50" the mantissa is 1250, with 4 digits and a fraction of 2, so 1250 / 100 gives
    // 12.5 and the sign makes it -12.5. The mantissa may wrap on very long input, but it is used
    // only up to 15 digits.
    std::uint64_t mantissa = 0;
    int digits = 0;
    int fraction = -1; // digits after the point, -1 without a point
    for (; i < n; ++i) {
        const char c = p[i];
        if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + std::uint64_t(c - '0');
            ++digits;
            if (fraction >= 0)
                ++fraction;
        } else if (c == '.' && fraction < 0) {
            fraction = 0;
        } else {
            return false;
        }
    }
    if (digits == 0)
        return false;
    // value and hasPoint are written only on success; on false the caller's variables keep what
    // they held.
    if (hasPoint)
        *hasPoint = fraction >= 0;
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    double v;
    // Leading zeros count as digits too. The fraction cannot exceed the digit count, so it stays
    // within the 16 entries of kPowers.
    if (digits <= 15) {
        // Both numbers are exact in a double, so the one division rounds correctly.
        v = double(mantissa);
        if (fraction > 0)
            v /= kPowers[fraction];
    } else {
        // Long numbers are rare: the library reads them (in the C locale, whatever is set).
        v = QByteArrayView(p + begin, n - begin).toDouble();
    }
    value = negative ? -v : v;
    return true;
}
