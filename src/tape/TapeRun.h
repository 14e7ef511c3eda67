#pragma once

#include "tape/MoveList.h"

#include <QString>

#include <vector>

/// Everything the interpreter makes of a tape: the moves and what a part programmer checks.
struct TapeRun {
    MoveList moves;
    /// True when the program's own units were inches (coordinates are converted to mm).
    bool inch = false;

    struct Range {
        double min = 0, max = 0;
        bool set = false;
    };
    /// The range of the path on each axis (an arc's bulge counts).
    Range x, y, z;

    struct ToolChange {
        int tool = 0;
        int line = 0;    ///< from 0
        QString comment; ///< the comment on the tool change's line, if any
    };
    std::vector<ToolChange> tools;
    std::vector<double> feeds;  ///< distinct feeds used, in mm/min, in order of first use
    std::vector<double> speeds; ///< distinct spindle speeds, in order of first use
    double seconds = 0;         ///< estimated cycle time

    struct Diagnostic {
        int line = 0; ///< from 0
        QString message;
    };
    std::vector<Diagnostic> diagnostics;
};
