#include "tape/TapeModalState.h"

#include <cmath>

namespace {

/// A value in the program's units with a decimal point always written, so that no control
/// reads it in least input increments: "10.", "-1.25", "0.".
QByteArray number(double mm, bool inch) {
    const double v = inch ? mm / 25.4 : mm;
    QByteArray text = QByteArray::number(v, 'f', inch ? 4 : 3);
    while (text.endsWith('0'))
        text.chop(1);
    if (text == "-0.")
        text = "0.";
    return text;
}

} // namespace

QByteArray TapeModalState::preamble(const QByteArray& endOfBlock) const {
    QByteArray out;
    auto block = [&](const QByteArray& text) { out += text + endOfBlock; };
    block(inch ? "G20" : "G21");
    block("G" + QByteArray::number(plane));
    block(incremental ? "G91" : "G90");
    block("G" + QByteArray::number(workOffset));
    if (tool > 0)
        block("T" + QByteArray::number(tool) + (latheDiameter ? "" : " M6"));
    if (spindle == 3 || spindle == 4)
        block("S" + QByteArray::number(std::lround(spindleSpeed)) + " M" +
              QByteArray::number(spindle));
    else
        block("M5");
    block("M" + QByteArray::number(coolant));
    block(QByteArray(feedPerRev ? "G95" : "G94") +
          (feed > 0 ? " F" + number(feed, inch) : QByteArray()));
    // The way back is made in absolute positions, whatever the program's distance mode.
    const QByteArray g90 = incremental ? "G90 " : "";
    const double xWritten = latheDiameter && plane == 18 ? position.x * 2 : position.x;
    block(g90 + "G0 Z" + number(std::max(safeZ, position.z), inch));
    block(g90 + "G0 X" + number(xWritten, inch) +
          (latheDiameter ? QByteArray() : " Y" + number(position.y, inch)));
    block(g90 + "G0 Z" + number(position.z, inch));
    if (incremental)
        block("G91");
    // A canned cycle is not called again here: its block would drill where the tool stands.
    block("G" + QByteArray::number(motion >= 0 && motion <= 3 ? motion : 80));
    return out;
}
