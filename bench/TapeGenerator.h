#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cmath>

/// The large tape of the tape benchmarks.
namespace bench {

/// Writes a CRLF tape of about lines lines, as a processor writes a part of many passes: N
/// words on every block, a comment on each pass, G1 moves over a curved surface, G2 turns by
/// I/J and G3 turns by R between the rows, a tool change now and then and a G81 cycle of
/// twelve holes after each pass. 2.9 million lines make about 85 MB. Gives the lines written.
inline qint64 writeBigTape(const QString& path, qint64 lines) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return 0;
    QByteArray out;
    out.reserve(1 << 22);
    qint64 written = 0;
    int n = 10;
    const auto block = [&](const QByteArray& text) {
        out += 'N' + QByteArray::number(n) + ' ' + text + "\r\n";
        n = n >= 99990 ? 10 : n + 10;
        ++written;
        if (out.size() > (1 << 22) - 256) {
            f.write(out);
            out.clear();
        }
    };
    const auto num = [](double v) { return QByteArray::number(v, 'f', 3); };
    const auto short2 = [](double v) { return QByteArray::number(v, 'f', 2); };
    out += "%\r\nO1000 (GENERATED PART)\r\n";
    written += 2;
    block("G21 G90 G17 G94");
    for (int pass = 0; written < lines; ++pass) {
        if (pass % 10 == 0)
            block("T" + QByteArray::number(pass / 10 % 20 + 1) + " M6 (TOOL " +
                  QByteArray::number(pass / 10 % 20 + 1) + " BALL MILL D6)");
        block("(PASS " + QByteArray::number(pass) + ")");
        const double shift = (pass % 25) * 0.04;
        block("G0 X0 Y" + num(shift) + " Z5. S8000 M3");
        block("G1 Z-1. F300");
        const int rows = 120;
        for (int row = 0; row < rows && written < lines; ++row) {
            const double y = shift + row * 1.0;
            const bool forward = row % 2 == 0;
            for (int k = 1; k <= 90; ++k) {
                const double x = forward ? k * 2.0 : 180 - k * 2.0;
                const double z = -1 - 0.6 * std::sin(x / 17.0) * std::cos(y / 23.0) - 0.01 * pass;
                // G1 and the feed are modal: the row's first block gives them.
                block((k == 1 ? "G1 X" : "X") + short2(x) + " Y" + short2(y) + " Z" + short2(z) +
                      (k == 1 ? " F1200" : ""));
            }
            // Half-circle turns to the next row: I/J at the right end, R at the left.
            if (forward)
                block("G2 X180. Y" + num(y + 1.0) + " I0. J0.5");
            else
                block("G3 X0. Y" + num(y + 1.0) + " R0.5");
        }
        block("G0 Z5.");
        block("G81 G99 X20. Y10. Z-8. R2. F150");
        for (int h = 1; h < 12; ++h)
            block("X" + num(20 + (h % 4) * 45.0) + " Y" + num(10 + (h / 4) * 50.0));
        block("G80");
    }
    out += "M30\r\n%\r\n";
    f.write(out);
    return written + 2;
}

} // namespace bench
