#pragma once

#include "tape/TapeMachine.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

/// A drip feed that restarts part-way: the blocks that bring the machine into the modal state
/// the program has at the chosen block (units, plane, distance, offset, tool, spindle,
/// coolant, feed, a safe rapid to where the tool stands), then the program from that block on.
class DripFeedStart {
public:
    /// The line (from 0) of the first block numbered N, or none.
    static std::optional<int> lineOfBlock(QByteArrayView text, int sequenceNumber,
                                          const TapeMachine& machine);
    /// The preamble for a restart at line, its lines ending in LF.
    static QByteArray preamble(QByteArrayView text, int line, const TapeMachine& machine);
    /// What a restart at line sends (before the profile's framing): the preamble, then the
    /// text from that line's first byte on.
    static QByteArray restartText(QByteArrayView text, int line, const TapeMachine& machine);
    /// Where a restart at line (from 0) starts, as resolve() reads it: the block's sequence
    /// number ("N70") when it has one, else the line ("L12"); empty at the first line.
    static QString startOf(QByteArrayView lineText, int line, const TapeMachine& machine);
    /// Reads "N120" or "120" as a block number, "line 37" or "L37" as a line (from 1); false
    /// for anything else. The result is a line from 0.
    static bool resolve(QByteArrayView text, const QString& where, const TapeMachine& machine,
                        int& line, QString& error);
};
