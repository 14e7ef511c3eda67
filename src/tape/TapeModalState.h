#pragma once

#include "tape/MoveList.h"

#include <QByteArray>

/// The modal state of a tape before one of its blocks, as a restart there needs it.
struct TapeModalState {
    bool inch = false;        ///< G20 (true) or G21
    int plane = 17;           ///< 17, 18 or 19
    bool incremental = false; ///< G91 (true) or G90
    int workOffset = 54;      ///< 54-59
    int tool = 0;             ///< the tool in the spindle, 0 when none was changed in
    double spindleSpeed = 0;
    int spindle = 5;            ///< 3 (clockwise), 4 (counter-clockwise) or 5 (stopped)
    int coolant = 9;            ///< 7 (mist), 8 (flood) or 9 (off)
    bool feedPerRev = false;    ///< G95 (true) or G94
    double feed = 0;            ///< mm/min (mm/rev under G95)
    int motion = 0;             ///< 0, 1, 2, 3, or the canned cycle (73, 81-89) in force
    bool latheDiameter = false; ///< X is written as a diameter under G18
    MoveList::Point position;   ///< where the tool stands, mm
    double safeZ = 0; ///< the highest Z reached before the block, mm (at least position.z)

    /// Blocks that bring a machine into this state, each ended by endOfBlock: units, plane,
    /// distance, work offset, tool change, spindle, coolant, feed, then a rapid up to the safe
    /// Z, over to the position and down to its Z, and last the motion mode. Values are in the
    /// program's units, always with a decimal point.
    QByteArray preamble(const QByteArray& endOfBlock) const;
};
