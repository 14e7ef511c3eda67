/*
 * Each call builds its own TapeRunner, runs it and returns what it holds, so no state passes from
 * one call to the next.
 */
#include "tape/TapeInterpreter.h"

#include "tape/TapeRunner.h"

TapeRun TapeInterpreter::run(QByteArrayView text, const TapeMachine& machine,
                             const std::atomic<bool>* stop) {
    TapeRunner runner(text, machine, stop);
    runner.run();
    return runner.take();
}

TapeModalState TapeInterpreter::stateBeforeLine(QByteArrayView text, const TapeMachine& machine,
                                                int line) {
    TapeRunner runner(text, machine, nullptr);
    runner.run(line);
    return runner.state();
}
