#pragma once

#include "tape/TapeMachine.h"
#include "tape/TapeModalState.h"
#include "tape/TapeRun.h"

#include <QByteArrayView>

#include <atomic>

/// Runs a tape as the machine would: the moves, with canned cycles and subprograms expanded,
/// and what the tape holds (range, tools, feeds, speeds, cycle time, diagnostics).
class TapeInterpreter {
public:
    /// Interprets text (a tape's bytes, any line ends). stop is polled: a run stopped early
    /// returns what it has made so far.
    static TapeRun run(QByteArrayView text, const TapeMachine& machine,
                       const std::atomic<bool>* stop = nullptr);

    /// The modal state as the main program reaches line (from 0), before that line's block.
    static TapeModalState stateBeforeLine(QByteArrayView text, const TapeMachine& machine,
                                          int line);
};
