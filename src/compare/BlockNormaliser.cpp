/*
 * Reduces a line to what the compare switches leave, and gives it out either as one hashed key or
 * as a list of words with their places. For tape words both go through the same splitter, so an
 * ignored word is missing from both. Reading tape words also moves the lexer's state on, so lines
 * must come in file order, or the state must be set back before a line is read again. Scratch
 * buffers are reused between calls, so two threads need an object each.
 */
#include "compare/BlockNormaliser.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr char kWordEnd = '\x1f';
constexpr char kLineEnd = '\x1e';

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// Bytes from 0x80 up count as word bytes, so a UTF-8 character is never split, and the point keeps
// 12.5 whole. A sign stands alone: X-1.5 gives X, - and 1.5.
bool isWordByte(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
           c == '.' || c >= 0x80;
}

std::uint64_t rotl(std::uint64_t x, int r) {
    return (x << r) | (x >> (64 - r));
}

std::uint64_t fmix(std::uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ULL;
    k ^= k >> 33;
    return k;
}

} // namespace

BlockNormaliser::BlockNormaliser(const CompareOptions& options) : m_options(options) {
    m_scratch.reserve(256);
}

// The length is part of the seed because the tail is padded with zero bytes: without it, a short
// text and the same text plus a zero byte would share a key. The eight-byte loads follow the
// machine's byte order, so keys are not for exchange between machines.
LineKey BlockNormaliser::hash(QByteArrayView bytes) {
    std::uint64_t a = 0x9e3779b97f4a7c15ULL ^ std::uint64_t(bytes.size());
    std::uint64_t b = 0x6a09e667f3bcc909ULL;
    const char* p = bytes.data();
    qsizetype left = bytes.size();
    while (left >= 8) {
        std::uint64_t k;
        std::memcpy(&k, p, 8);
        a = rotl(a ^ (k * 0x87c37b91114253d5ULL), 31) * 0x4cf5ad432745937fULL;
        b = rotl(b + k, 29) * 0x52dce729ULL + a;
        p += 8;
        left -= 8;
    }
    std::uint64_t k = 0;
    std::memcpy(&k, p, size_t(left));
    a = rotl(a ^ (k * 0x87c37b91114253d5ULL), 31) * 0x4cf5ad432745937fULL;
    b = rotl(b + k, 29) * 0x52dce729ULL + a;
    return {fmix(a + b), fmix(b ^ rotl(a, 17))};
}

std::int64_t BlockNormaliser::quantised(double value) const {
    // Numbers in the same step of the tolerance share a key; those that fall either side of a
    // step's edge are found equal again when the changed blocks are looked at word by word.
    const double tol = m_options.tolerance;
    if (tol > 0) {
        // At 0.001, 1.0004 and 1.0006 round to steps 1000 and 1001, so their keys differ though
        // they lie within the tolerance.
        const double steps = std::nearbyint(value / tol);
        // Casting a double beyond the 64-bit range is undefined, so huge values fall through to
        // their exact bits, as all values do at tolerance 0.
        if (std::fabs(steps) < 9.0e18)
            return std::int64_t(steps);
    }
    std::int64_t bits;
    // Minus zero equals zero but has other bits, so both are given one pattern.
    const double v = value == 0 ? 0.0 : value;
    std::memcpy(&bits, &v, 8);
    return bits;
}

void BlockNormaliser::appendText(QByteArrayView text, QByteArray& out) const {
    for (char c : text) {
        if (m_options.ignoreBlanks && isBlank(c))
            continue;
        out.append(m_options.ignoreCase ? upper(c) : c);
    }
}

template <class F> void BlockNormaliser::forEachPlainWord(QByteArrayView line, F f) const {
    const auto* d = reinterpret_cast<const unsigned char*>(line.data());
    const int n = int(line.size());
    int i = 0;
    while (i < n) {
        int j = i + 1;
        if (isBlank(char(d[i]))) {
            while (j < n && isBlank(char(d[j])))
                ++j;
            if (!m_options.ignoreBlanks)
                f(Piece{i, j - i, false, 0, 0});
        } else {
            if (isWordByte(d[i]))
                while (j < n && isWordByte(d[j]))
                    ++j;
            f(Piece{i, j - i, false, 0, 0});
        }
        i = j;
    }
}

template <class F> void BlockNormaliser::forEachWord(QByteArrayView line, F f) {
    if (!m_options.readsTapeWords()) {
        forEachPlainWord(line, f);
        return;
    }
    m_lexer.lexLine(line, m_tokens);
    for (const TapeToken& t : m_tokens) {
        switch (t.kind) {
        case TapeTokenKind::Blank:
            if (m_options.ignoreBlanks)
                continue;
            break;
        case TapeTokenKind::Comment:
            if (m_options.ignoreComments)
                continue;
            break;
        case TapeTokenKind::Sequence:
        case TapeTokenKind::Word: {
            if (t.kind == TapeTokenKind::Sequence && m_options.ignoreNumbers)
                continue;
            if (m_options.ignoreFeeds && (t.letter == 'F' || t.letter == 'S'))
                continue;
            double value = 0;
            if (m_options.byValue && TapeBlockLexer::numberOf(line, t, value)) {
                // Numeric pieces do not pass through appendText, so the letter's case is folded
                // here.
                const char written = line.at(t.start);
                f(Piece{t.start, t.length, true, m_options.ignoreCase ? upper(written) : written,
                        value});
                continue;
            }
            break;
        }
        default:
            break;
        }
        f(Piece{t.start, t.length, false, 0, 0});
    }
}

LineKey BlockNormaliser::keyOf(QByteArrayView line, QByteArrayView lineEnd) {
    // Setting the size to 0 keeps the allocated buffer for the next line.
    m_scratch.resize(0);
    if (!m_options.readsTapeWords()) {
        appendText(line, m_scratch);
    } else {
        forEachWord(line, [this, line](const Piece& p) {
            if (p.numeric) {
                const std::int64_t q = quantised(p.value);
                m_scratch.append(p.letter);
                m_scratch.append(reinterpret_cast<const char*>(&q), sizeof q);
            } else {
                appendText(line.sliced(p.start, p.length), m_scratch);
            }
            // Marks where each word stops, so that the same bytes divided into other words give
            // another key.
            m_scratch.append(kWordEnd);
        });
    }
    if (m_options.lineEnds) {
        m_scratch.append(kLineEnd);
        m_scratch.append(lineEnd);
    }
    return hash(m_scratch);
}

void BlockNormaliser::wordsOf(QByteArrayView line, std::vector<NormWord>& out, bool blanks) {
    out.clear();
    forEachWord(line, [this, line, blanks, &out](const Piece& p) {
        NormWord w;
        w.start = p.start;
        w.length = p.length;
        w.numeric = p.numeric;
        w.letter = p.letter;
        w.value = p.value;
        if (p.numeric)
            w.text = QByteArray(1, p.letter);
        else
            appendText(line.sliced(p.start, p.length), w.text);
        const QByteArrayView piece = line.sliced(p.start, p.length);
        if (!blanks && std::all_of(piece.begin(), piece.end(), isBlank))
            return;
        out.push_back(std::move(w));
    });
}

// Equality within the tolerance does not carry over from pair to pair: at 0.001, 1.000 matches
// 1.001 and 1.001 matches 1.002, but 1.000 does not match 1.002. Words can therefore not be
// grouped by it.
bool BlockNormaliser::sameWord(const NormWord& a, const NormWord& b) const {
    if (a.numeric != b.numeric || a.text != b.text)
        return false;
    if (!a.numeric)
        return true;
    // A negative tolerance acts as 0, which still lets differences up to 1e-12 pass.
    const double tol = std::max(0.0, m_options.tolerance);
    // The tolerance's own edge counts as within: 3.1 against 3.101 at 0.001.
    return std::fabs(a.value - b.value) <= tol * (1 + 1e-9) + 1e-12;
}

bool BlockNormaliser::sameWords(const std::vector<NormWord>& a,
                                const std::vector<NormWord>& b) const {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!sameWord(a[i], b[i]))
            return false;
    return true;
}
