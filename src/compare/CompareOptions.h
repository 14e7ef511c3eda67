#pragma once

/// The switches of a block compare. With every switch off two programs are compared as plain
/// text, line by line; line ends count only when lineEnds is set.
struct CompareOptions {
    bool ignoreNumbers = false;  ///< N sequence numbers
    bool ignoreBlanks = false;   ///< blanks and tabs anywhere in a line
    bool ignoreComments = false; ///< "( ... )" and "; ..." comments
    bool byValue = false;        ///< words' numbers by value, within tolerance
    double tolerance = 0.001;
    bool ignoreFeeds = false; ///< F and S words
    bool ignoreCase = false;
    bool lineEnds = false; ///< CR LF, LF, CR and a missing last line end count

    /// True when a line must be read as tape words (any switch that knows tape words).
    bool readsTapeWords() const {
        return ignoreNumbers || ignoreComments || byValue || ignoreFeeds;
    }
    bool operator==(const CompareOptions&) const = default;

    static constexpr double DefaultTolerance = 0.001;
};
