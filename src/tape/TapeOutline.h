#pragma once

#include "colouring/TapeBlockLexer.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <vector>

/// The structure of a tape, for the outline: program numbers and names, subprogram bodies
/// ("O" to M99), tool changes with the comment that names the tool, the operation comment
/// (the first comment after a tool change), M0 and M1 stops, canned cycle starts and the
/// program end, each with its line.
class TapeOutline {
public:
    enum class Kind : std::uint8_t {
        Program,
        Subprogram,
        ToolChange,
        Operation,
        Stop,
        Cycle,
        End,
    };

    struct Entry {
        int line = 0;    ///< from 0
        int endLine = 0; ///< the last line of a program or subprogram body; line otherwise
        Kind kind = Kind::Program;
        /// What the outline shows: "O1000 (BRACKET)", "T1 (DRILL 6MM)", "G83 peck drilling
        /// cycle", "M1 optional stop".
        QString text;
        bool operator==(const Entry&) const = default;
    };

    /// The entries of a tape in the order of their lines. When stop becomes true the build
    /// ends early and returns what it has.
    static std::vector<Entry> build(QByteArrayView bytes, TapeDialect dialect = {},
                                    const std::atomic<bool>* stop = nullptr);

    /// Whether an entry stands under a program in the outline (indented).
    static bool nested(Kind kind) { return kind != Kind::Program && kind != Kind::Subprogram; }
};
