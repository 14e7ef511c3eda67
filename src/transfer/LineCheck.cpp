/*
 * Tests a serial line by sending a known comment block and judging the bytes that come back.
 * exchange() sends probe() and gathers the answer; rows() then lays it out as a hex dump and
 * verdict() sums it up in words. Both judge bytes through isTapeCharacter(), so their counts agree
 * for the same bytes and profile.
 */
#include "transfer/LineCheck.h"

#include "transfer/SerialLine.h"

#include <QElapsedTimer>

QByteArray LineCheck::probe(const TransferProfile& profile) {
    return QByteArray("(LINE TEST 0123456789)") + profile.endOfBlockBytes();
}

QByteArray LineCheck::exchange(SerialLine& line, const TransferProfile& profile, int ms) {
    const QByteArray sent = probe(profile);
    line.write(sent.constData(), sent.size());
    QByteArray back;
    QElapsedTimer clock;
    clock.start();
    // Runs for the full time, even after an answer has arrived, because nothing marks its end.
    // Each read may wait 20 ms, so the total can run slightly past ms.
    while (clock.elapsed() < ms)
        back += line.read(20);
    return back;
}

bool LineCheck::isTapeCharacter(char c, const TransferProfile& profile) {
    const uchar u = uchar(c);
    if (u >= 32 && u < 127)
        return true;
    // The flow-control characters come from the profile, so the same byte can be accepted under
    // one profile and marked under another.
    return c == '\t' || c == '\n' || c == '\r' || c == '\0' || c == profile.xon ||
           c == profile.xoff;
}

// perRow must be above 0, since the loop advances by it. With 16 per row, 40 bytes give rows at
// 0000, 0010 and 0020, the last holding 8 bytes.
std::vector<LineCheck::Row> LineCheck::rows(const QByteArray& bytes, const TransferProfile& profile,
                                            int perRow) {
    std::vector<Row> out;
    for (qsizetype at = 0; at < bytes.size(); at += perRow) {
        Row row;
        row.offset = QStringLiteral("%1").arg(at, 4, 16, QLatin1Char('0'));
        for (qsizetype i = at; i < qMin(bytes.size(), at + perRow); ++i) {
            const char c = bytes[i];
            const bool tape = isTapeCharacter(c, profile);
            // Going through uchar keeps a byte such as 0xe5 as "e5"; a negative char widened
            // directly would print as "ffffffe5".
            const QString hex = QStringLiteral("%1").arg(uint(uchar(c)), 2, 16, QLatin1Char('0'));
            if (!row.hex.isEmpty())
                row.hex += QLatin1Char(' ');
            row.hex += tape ? hex : QLatin1Char('[') + hex + QLatin1Char(']');
            // The dot does not mean a marked byte: a line feed shows as "." here but has no
            // brackets in the hex column.
            row.text += uchar(c) >= 32 && uchar(c) < 127 ? QChar(QLatin1Char(c)) : QChar(u'.');
            row.marked += tape ? 0 : 1;
        }
        out.push_back(row);
    }
    return out;
}

QString LineCheck::verdict(const QByteArray& bytes, const TransferProfile& profile) {
    // Handled first, because an empty answer has no marked bytes either and would otherwise pass
    // as good.
    if (bytes.isEmpty())
        return QStringLiteral("Nothing came back: check the cable, the port and that the "
                              "machine is set to send.");
    int marked = 0;
    for (char c : bytes)
        marked += isTapeCharacter(c, profile) ? 0 : 1;
    if (marked == 0)
        return QStringLiteral("%1 bytes came back, all of them tape characters.").arg(bytes.size());
    return QStringLiteral("%1 of %2 bytes are not tape characters: the baud rate, the data "
                          "bits or the parity differ from the machine's.")
        .arg(marked)
        .arg(bytes.size());
}
