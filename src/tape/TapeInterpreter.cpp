#include "tape/TapeInterpreter.h"

TapeRun TapeInterpreter::run(QByteArrayView text, const TapeMachine& machine,
                             const std::atomic<bool>* stop) {
    return TapeRun{};
}

TapeModalState TapeInterpreter::stateBeforeLine(QByteArrayView text, const TapeMachine& machine,
                                                int line) {
    return TapeModalState{};
}
