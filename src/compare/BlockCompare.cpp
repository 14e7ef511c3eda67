/*
 * Compares two texts and gives the hunks of differing lines with the words that differ inside
 * them. run() drives the steps in a fixed order: keys for each line, small ids for equal keys, a
 * diff over the ids, tidier run boundaries, hunks, and word marks. The steps share their data
 * through m_a and m_b, so each relies on the one before it. When comparing by value, hunks are
 * diffed once more on their words, which can split or remove them.
 */
#include "compare/BlockCompare.h"

#include "compare/BlockNormaliser.h"
#include "compare/SequenceDiff.h"

#include <thread>

namespace {

// Must be a power of two, because keysOf uses it less one as a bit mask.
constexpr int kLinesPerReport = 1 << 16;

} // namespace

BlockCompare::BlockCompare(const CompareOptions& options) : m_options(options) {}

void BlockCompare::report(int percent) {
    // Repeated percentages are dropped, so the callback runs once per change. It may also be
    // unset.
    if (m_progress && percent != m_lastReported) {
        m_lastReported = percent;
        m_progress(percent);
    }
}

// Runs on two threads at once, one for each side; they share only the atomic count and the stop
// check. Returns false when stopped, leaving the keys incomplete.
bool BlockCompare::keysOf(Side& side, std::atomic<long long>& done, long long total) {
    const TextLines& lines = *side.lines;
    const int n = lines.count();
    side.keys.resize(size_t(n));
    side.beforeFirstPercent.resize(size_t(n));
    BlockNormaliser normaliser(m_options);
    // Only side A reports, which keeps the progress callback on the thread that called run().
    const bool reports = &side == &m_a;
    for (int i = 0; i < n; ++i) {
        if ((i & (kLinesPerReport - 1)) == 0 && i > 0) {
            if (stopped())
                return false;
            const long long now = done.fetch_add(kLinesPerReport) + kLinesPerReport;
            // Keys take the first 60 percent: 131072 of 262144 lines done gives 30.
            if (reports && total > 0)
                report(int(60 * now / total));
        }
        // Stored before keyOf reads the line, so that wordsOfLines can later read this line out of
        // order in the same state.
        side.beforeFirstPercent[size_t(i)] = normaliser.beforeFirstPercent();
        side.keys[size_t(i)] = normaliser.keyOf(lines.line(i), lines.lineEnd(i));
    }
    return !stopped();
}

void BlockCompare::numberLines() {
    const size_t lines = m_a.keys.size() + m_b.keys.size();
    size_t capacity = 1024;
    // At least half the slots stay empty, so the probing below is sure to end. The size is a power
    // of two for the mask: 3000 lines need 6000 slots and get 8192.
    while (capacity < 2 * lines)
        capacity <<= 1;
    const size_t mask = capacity - 1;
    constexpr std::uint32_t empty = UINT32_MAX;
    std::vector<std::uint32_t> table(capacity, empty);
    std::vector<LineKey> known;
    for (Side* side : {&m_a, &m_b}) {
        side->ids.resize(side->keys.size());
        for (size_t i = 0; i < side->keys.size(); ++i) {
            const LineKey& k = side->keys[i];
            size_t at = size_t(k.lo) & mask;
            // Slots hold ids, and the key itself is compared through known. Different keys that
            // land on one slot move on to the next, so two lines share an id only when their keys
            // are equal.
            while (table[at] != empty && !(known[table[at]] == k))
                at = (at + 1) & mask;
            if (table[at] == empty) {
                table[at] = std::uint32_t(known.size());
                known.push_back(k);
            }
            side->ids[i] = table[at];
        }
        side->keys = {};
    }
}

bool BlockCompare::diff() {
    // A line the other side does not hold anywhere is changed whatever the rest says; the
    // search then runs over the lines both sides have.
    std::uint32_t distinct = 0;
    for (const Side* side : {&m_a, &m_b})
        for (std::uint32_t id : side->ids)
            distinct = std::max(distinct, id + 1);
    // Bit 1 means the id occurs in A and bit 2 that it occurs in B, so 3 marks a line both sides
    // have.
    std::vector<unsigned char> seen(distinct, 0);
    for (std::uint32_t id : m_a.ids)
        seen[id] |= 1;
    for (std::uint32_t id : m_b.ids)
        seen[id] |= 2;
    std::vector<int> keptA, keptB;
    std::vector<std::uint32_t> idsA, idsB;
    for (Side* side : {&m_a, &m_b}) {
        const bool isA = side == &m_a;
        std::vector<int>& kept = isA ? keptA : keptB;
        std::vector<std::uint32_t>& ids = isA ? idsA : idsB;
        // The two extra entries stay zero. shiftBoundaries looks one place before the first line
        // and one past the last, and its loops stop there.
        side->changed.assign(side->ids.size() + 2, 0);
        for (size_t i = 0; i < side->ids.size(); ++i) {
            if (seen[side->ids[i]] == 3) {
                // kept leads from a position in the shortened sequence back to the line's real
                // index.
                kept.push_back(int(i));
                ids.push_back(side->ids[i]);
            } else {
                side->changedAt(long(i)) = 1;
            }
        }
    }
    seen = {};
    const std::uint32_t* xa = idsA.data();
    const std::uint32_t* xb = idsB.data();
    auto eq = [xa, xb](int i, int j) { return xa[i] == xb[j]; };
    SequenceDiff<decltype(eq)> search(eq, int(idsA.size()), int(idsB.size()), m_stop);
    std::vector<char> changedA, changedB;
    // At least 1, as the sides may have no line in common and the progress below divides by it.
    const long long total = std::max<long long>(1, (long long)idsA.size());
    // The search fills 60 to 95 percent: 50 of 100 settled gives 60 + 17 = 77.
    if (!search.run(changedA, changedB,
                    [this, total](long long settled) { report(60 + int(35 * settled / total)); }))
        return false;
    for (size_t i = 0; i < keptA.size(); ++i)
        m_a.changedAt(keptA[i]) = changedA[i];
    for (size_t j = 0; j < keptB.size(); ++j)
        m_b.changedAt(keptB[j]) = changedB[j];
    return true;
}

// Slides each run of changed lines down as far as equal lines let it (merging with the runs it
// meets), then back up to where it lines up with a run of the other side, if it passed one.
void BlockCompare::shiftBoundaries(Side& side, Side& other) {
    const std::uint32_t* equivs = side.ids.data();
    const long iEnd = long(side.ids.size());
    auto changed = [&side](long i) -> char& { return side.changedAt(i); };
    auto otherChanged = [&other](long j) -> char& { return other.changedAt(j); };
    long i = 0, j = 0;
    while (true) {
        // Unchanged lines pair up in order, so for each one passed here j passes the other side's
        // changed run and one unchanged line. This keeps i and j at matching places.
        while (i < iEnd && !changed(i)) {
            while (otherChanged(j++))
                continue;
            ++i;
        }
        if (i == iEnd)
            break;
        long start = i;
        while (changed(++i))
            continue;
        while (otherChanged(j))
            ++j;
        long runLength, corresponding;
        // Sliding can merge the run with a neighbour, and the longer run may slide further, so
        // this repeats until the length holds still.
        do {
            runLength = i - start;
            while (start && equivs[start - 1] == equivs[i - 1]) {
                changed(--start) = 1;
                changed(--i) = 0;
                while (changed(start - 1))
                    --start;
                while (otherChanged(--j))
                    continue;
            }
            // Remembers the end position at which the run last stood beside a changed run of the
            // other side; iEnd means there was none, and then the run stays at the bottom.
            corresponding = otherChanged(j - 1) ? i : iEnd;
            while (i != iEnd && equivs[start] == equivs[i]) {
                changed(start++) = 0;
                changed(i++) = 1;
                while (changed(i))
                    ++i;
                while (otherChanged(++j))
                    corresponding = i;
            }
        } while (runLength != i - start);
        // These steps undo slides just made, so the lines swapped are known to be equal.
        while (corresponding < i) {
            changed(--start) = 1;
            changed(--i) = 0;
            while (otherChanged(--j))
                continue;
        }
    }
}

std::vector<CompareHunk> BlockCompare::hunks() {
    std::vector<CompareHunk> out;
    const int n = int(m_a.ids.size()), m = int(m_b.ids.size());
    int i = 0, j = 0;
    while (i < n || j < m) {
        // Depends on both sides having the same number of unchanged lines, or neither index would
        // move. shiftBoundaries keeps it so, because each slide sets one mark and clears one.
        if (i < n && j < m && !m_a.changedAt(i) && !m_b.changedAt(j)) {
            ++i;
            ++j;
            continue;
        }
        CompareHunk h{i, 0, j, 0};
        while (i < n && m_a.changedAt(i))
            ++i;
        while (j < m && m_b.changedAt(j))
            ++j;
        h.aCount = i - h.aStart;
        h.bCount = j - h.bStart;
        out.push_back(h);
    }
    return out;
}

void BlockCompare::wordsOfLines(Side& side, int start, int count, BlockNormaliser& normaliser,
                                std::vector<std::vector<NormWord>>& out, bool blanks) {
    out.assign(size_t(count), {});
    for (int k = 0; k < count; ++k) {
        // Puts back the leader state that keysOf recorded, since hunks are read without the lines
        // before them.
        normaliser.setBeforeFirstPercent(side.beforeFirstPercent[size_t(start + k)]);
        normaliser.wordsOf(side.lines->line(start + k), out[size_t(k)], blanks);
    }
}

// The hashes put numbers into steps of the tolerance; two numbers within the tolerance of each
// other but either side of a step's edge are found equal here.
std::vector<CompareHunk> BlockCompare::refine(const CompareHunk& h) {
    // Pure insertions and deletions have nothing to pair, and hunks above the limit are left
    // whole.
    if (h.kind() != CompareHunk::Kind::Changed || h.aCount + h.bCount > WordMarkLimit)
        return {h};
    BlockNormaliser normaliser(m_options);
    std::vector<std::vector<NormWord>> wa, wb;
    wordsOfLines(m_a, h.aStart, h.aCount, normaliser, wa, true);
    wordsOfLines(m_b, h.bStart, h.bCount, normaliser, wb, true);
    const TextLines& la = *m_a.lines;
    const TextLines& lb = *m_b.lines;
    auto eq = [&](int i, int j) {
        return normaliser.sameWords(wa[size_t(i)], wb[size_t(j)]) &&
               (!m_options.lineEnds || la.lineEnd(h.aStart + i) == lb.lineEnd(h.bStart + j));
    };
    SequenceDiff<decltype(eq)> search(eq, h.aCount, h.bCount);
    std::vector<char> ca, cb;
    search.run(ca, cb);
    std::vector<CompareHunk> out;
    int i = 0, j = 0;
    // The walk of hunks(), with positions counted from the hunk's start. If {10, 2, 20, 2} has
    // equal first lines, {11, 1, 21, 1} remains; if all its lines are equal, nothing is returned
    // and the hunk disappears.
    while (i < h.aCount || j < h.bCount) {
        if (i < h.aCount && j < h.bCount && !ca[size_t(i)] && !cb[size_t(j)]) {
            ++i;
            ++j;
            continue;
        }
        CompareHunk part{h.aStart + i, 0, h.bStart + j, 0};
        while (i < h.aCount && ca[size_t(i)])
            ++i;
        while (j < h.bCount && cb[size_t(j)])
            ++j;
        part.aCount = h.aStart + i - part.aStart;
        part.bCount = h.bStart + j - part.bStart;
        out.push_back(part);
    }
    return out;
}

void BlockCompare::markWords(const CompareHunk& h, CompareResult& result) {
    if (h.kind() != CompareHunk::Kind::Changed || h.aCount + h.bCount > WordMarkLimit)
        return;
    BlockNormaliser normaliser(m_options);
    std::vector<std::vector<NormWord>> wa, wb;
    wordsOfLines(m_a, h.aStart, h.aCount, normaliser, wa, false);
    wordsOfLines(m_b, h.bStart, h.bCount, normaliser, wb, false);
    // Points into wa and wb, which must not change while the flattened lists are in use.
    struct At {
        int line;
        const NormWord* word;
    };
    // The words of all lines form one sequence, so a word that moved to a neighbouring line of the
    // hunk can still find its partner and go unmarked.
    auto flatten = [](const std::vector<std::vector<NormWord>>& lines, int first) {
        std::vector<At> all;
        for (size_t k = 0; k < lines.size(); ++k)
            for (const NormWord& w : lines[k])
                all.push_back({first + int(k), &w});
        return all;
    };
    const std::vector<At> fa = flatten(wa, h.aStart);
    const std::vector<At> fb = flatten(wb, h.bStart);
    auto eq = [&](int i, int j) {
        return normaliser.sameWord(*fa[size_t(i)].word, *fb[size_t(j)].word);
    };
    SequenceDiff<decltype(eq)> search(eq, int(fa.size()), int(fb.size()));
    std::vector<char> ca, cb;
    search.run(ca, cb);
    for (size_t k = 0; k < fa.size(); ++k)
        if (ca[k])
            result.marksA.push_back({fa[k].line, fa[k].word->start, fa[k].word->length});
    for (size_t k = 0; k < fb.size(); ++k)
        if (cb[k])
            result.marksB.push_back({fb[k].line, fb[k].word->start, fb[k].word->length});
}

CompareResult BlockCompare::run(const TextLines& a, const TextLines& b) {
    CompareResult result;
    result.linesA = a.count();
    result.linesB = b.count();
    m_a = Side();
    m_a.lines = &a;
    m_b = Side();
    m_b.lines = &b;
    // Below any real percentage, so that the 0 that follows is reported even on a second run.
    m_lastReported = -1;
    report(0);
    std::atomic<long long> done{0};
    const long long total = (long long)a.count() + b.count();
    bool okB = true;
    // The thread holds references to done, total and okB, so it must be joined before run()
    // returns, and okB may be read only after the join.
    std::thread other([&] { okB = keysOf(m_b, done, total); });
    const bool okA = keysOf(m_a, done, total);
    other.join();
    if (!okA || !okB) {
        result.stopped = true;
        return result;
    }
    numberLines();
    if (!diff()) {
        result.stopped = true;
        return result;
    }
    shiftBoundaries(m_a, m_b);
    // The second pass lines B's runs up with those of A as already shifted.
    shiftBoundaries(m_b, m_a);
    for (const CompareHunk& h : hunks()) {
        if (m_options.byValue) {
            for (const CompareHunk& part : refine(h))
                result.hunks.push_back(part);
        } else {
            result.hunks.push_back(h);
        }
    }
    // markWords appends only to the mark lists, so walking result.hunks here stays valid.
    for (const CompareHunk& h : result.hunks) {
        if (stopped()) {
            // Hunks and marks found so far are dropped, so a stopped result carries just the line
            // counts and the flag.
            return CompareResult{{}, {}, {}, a.count(), b.count(), true};
        }
        markWords(h, result);
    }
    report(100);
    return result;
}
