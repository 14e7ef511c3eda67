#pragma once

#include <vector>

/// A run of lines that differ: lines [aStart, aStart + aCount) of the first text stand where
/// lines [bStart, bStart + bCount) of the second do. Lines count from 0.
struct CompareHunk {
    int aStart = 0;
    int aCount = 0;
    int bStart = 0;
    int bCount = 0;

    enum class Kind { Changed, Inserted, Deleted };
    /// Inserted: lines only the second text has; Deleted: lines only the first has.
    Kind kind() const {
        return aCount == 0 ? Kind::Inserted : bCount == 0 ? Kind::Deleted : Kind::Changed;
    }
    bool operator==(const CompareHunk&) const = default;
};

/// A word of a changed line that has no counterpart on the other side: bytes from the
/// line's start.
struct WordMark {
    int line = 0;
    int start = 0;
    int length = 0;
    bool operator==(const WordMark&) const = default;
};

struct CompareResult {
    std::vector<CompareHunk> hunks;
    /// The differing words of each side's changed lines, in line order.
    std::vector<WordMark> marksA;
    std::vector<WordMark> marksB;
    int linesA = 0;
    int linesB = 0;
    /// The compare was stopped before it ended: nothing else is set.
    bool stopped = false;

    bool equal() const { return !stopped && hunks.empty(); }
};
