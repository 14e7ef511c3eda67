#pragma once

#include "colouring/TapeBlockLexer.h"
#include "tape/MoveList.h"

#include <QString>

/// What the interpreter must know of the machine a tape is written for. Kept per machine by
/// TapeMachineStore; the defaults are those of a common vertical mill.
struct TapeMachine {
    QString name;
    /// Rapid rates per axis, mm/min, for the cycle time.
    double rapidX = 10000;
    double rapidY = 10000;
    double rapidZ = 10000;
    /// ";" starts a comment to the line's end (true) or marks the end of a block (false).
    bool semicolonComment = true;
    /// The operator's block delete switch: on skips the blocks that begin with "/".
    bool blockDelete = false;
    /// The old "least input increment" reading: a number without a decimal point counts in
    /// thousandths of a millimetre (ten-thousandths of an inch), so X1 is 0.001 mm.
    bool leastIncrement = false;
    /// Lathe diameter programming: under G18, X gives the diameter.
    bool latheDiameter = false;
    /// How far a pecking cycle backs off: G73 rises this much between pecks, G83 comes back
    /// down to this much above the depth it reached (mm).
    double peckClearance = 0.5;
    /// Where the tool stands before the first move, in program coordinates (mm); G28 returns
    /// the axes it names here.
    MoveList::Point home;

    TapeDialect dialect() const { return TapeDialect{semicolonComment}; }
};
