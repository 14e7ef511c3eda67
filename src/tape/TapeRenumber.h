#pragma once

#include "colouring/TapeBlockLexer.h"
#include "documents/ByteEdits.h"

#include <QString>
#include <QStringList>

#include <vector>

/// Renumbers the blocks of a tape: the N words only. Program number lines, comment-only lines,
/// empty lines and "#" assignments get no new number unless asked, "%" lines and the leader
/// never; a block that has a number keeps it first after its block-delete slash ("/N10 X1").
/// Where the machine reads ";" as the end of a block, every block of a line is numbered. The
/// targets of GOTOn, M97 Pn and M99 Pn follow their blocks; a renumber whose target is
/// missing is refused.
class TapeRenumber {
public:
    /// The largest sequence number controls take.
    static constexpr int kMaxNumber = 99999;

    struct Options {
        int start = 10;
        int step = 10;
        int digits = 0;            ///< at least this many digits, with leading zeros (0: none)
        bool onlyNumbered = false; ///< number only the blocks that have a number
        bool remove = false;       ///< take the numbers away instead
        bool wrap = false;         ///< past 99999 go on from 1 (with a warning) instead of refusing
        /// The lines that take no number unless asked (not with onlyNumbered, which numbers
        /// the blocks that have one whatever they are).
        bool numberComments = false;    ///< lines of comments only
        bool numberEmpty = false;       ///< empty lines (and lines of blanks)
        bool numberAssignments = false; ///< "#" assignments
        bool numberPrograms = false;    ///< program number and name lines ("N10 O1000")
        int firstLine = 0;              ///< the lines renumbered, from 0, both included
        int lastLine = -1;              ///< -1: to the last line
    };

    struct Result {
        ByteEdits edits;
        /// Empty when the renumber can be made; otherwise why not, in one line.
        QString error;
        /// The lines (from 0) of the targets that are missing, when that is the error.
        std::vector<int> missingTargetLines;
        /// What the user should know of a renumber that is made (numbers wrapped, repeated).
        QStringList warnings;
        int blocksNumbered = 0;
        int targetsMoved = 0;
    };

    static Result run(QByteArrayView bytes, const Options& options, TapeDialect dialect = {});
};
