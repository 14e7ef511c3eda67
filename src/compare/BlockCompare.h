#pragma once

#include "compare/BlockNormaliser.h"
#include "compare/CompareOptions.h"
#include "compare/CompareResult.h"
#include "compare/TextLines.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

/// Compares two programs block by block (line by line) after the normalisation the options
/// ask for, and marks the differing words of the changed blocks.
///
/// Each line is normalised and hashed once (both sides at the same time, on two threads), the
/// hashes are numbered, lines that the other side does not have at all are set aside (no
/// common subsequence can hold them), and the rest go through SequenceDiff. Runs of changes are
/// then slid down to where they read best (an inserted block starts after the lines it repeats),
/// and with numbers compared by value the changed blocks are looked at again word by word,
/// within the tolerance. Memory grows with the lines, never with the differences.
class BlockCompare {
public:
    explicit BlockCompare(const CompareOptions& options);

    /// Stops the compare part-way when set (from any thread); the result is then stopped().
    void setStop(const std::atomic<bool>* stop) { m_stop = stop; }
    /// Called now and then, on the compare's threads, with the part done (0 to 100).
    void setProgress(std::function<void(int)> progress) { m_progress = std::move(progress); }

    CompareResult run(const TextLines& a, const TextLines& b);

    /// Changed blocks larger than this (lines on both sides) are not looked at word by word.
    static constexpr int WordMarkLimit = 2000;

private:
    struct Side {
        const TextLines* lines = nullptr;
        std::vector<LineKey> keys;
        std::vector<std::uint32_t> ids;
        /// The lexer's state before each line, to read a line again alone.
        std::vector<bool> beforeFirstPercent;
        /// A flag per line, with a clear one before the first and after the last.
        std::vector<char> changed;
        char& changedAt(long i) { return changed[size_t(i + 1)]; }
    };
    bool keysOf(Side& side, std::atomic<long long>& done, long long total);
    void numberLines();
    bool diff();
    void shiftBoundaries(Side& side, Side& other);
    std::vector<CompareHunk> hunks();
    std::vector<CompareHunk> refine(const CompareHunk& hunk);
    void markWords(const CompareHunk& hunk, CompareResult& result);
    void wordsOfLines(Side& side, int start, int count, BlockNormaliser& normaliser,
                      std::vector<std::vector<NormWord>>& out, bool blanks);
    bool stopped() const { return m_stop && m_stop->load(std::memory_order_relaxed); }
    void report(int percent);

    CompareOptions m_options;
    const std::atomic<bool>* m_stop = nullptr;
    std::function<void(int)> m_progress;
    int m_lastReported = -1;
    Side m_a, m_b;
};
