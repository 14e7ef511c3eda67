/*
 * Converts between byte offsets in a UTF-8 buffer and editor positions by walking the bytes. Both
 * functions weigh bytes alike, so a count from one can be fed to the other.
 */
#include "documents/EditorPositions.h"

namespace EditorPositions {

// Each half of a CR LF pair counts 1, so a range that splits the pair still adds up; "é\r\n" gives
// 1 + 0 + 1 + 1 = 3.
qint64 between(QByteArrayView buffer, qint64 from, qint64 to) {
    const auto* p = reinterpret_cast<const unsigned char*>(buffer.data());
    const qint64 size = buffer.size();
    qint64 n = 0;
    for (qint64 i = from; i < to; ++i) {
        const unsigned char c = p[i];
        if (c == '\r')
            n += i + 1 < size && p[i + 1] == '\n' ? 1 : 2;
        else if (c == '\n')
            n += i > 0 && p[i - 1] == '\r' ? 1 : 2;
        else if ((c & 0xC0) != 0x80)
            ++n;
    }
    return n;
}

qint64 advance(QByteArrayView buffer, qint64 b, qint64 n) {
    const auto* p = reinterpret_cast<const unsigned char*>(buffer.data());
    const qint64 size = buffer.size();
    while (n > 0 && b < size) {
        const unsigned char c = p[b];
        if (c == '\r')
            n -= b + 1 < size && p[b + 1] == '\n' ? 1 : 2;
        else if (c == '\n')
            n -= b > 0 && p[b - 1] == '\r' ? 1 : 2;
        else if ((c & 0xC0) != 0x80)
            --n;
        ++b;
    }
    // Without this, stepping over "é" would stop between its two bytes.
    while (b < size && (p[b] & 0xC0) == 0x80)
        ++b;
    return b;
}

} // namespace EditorPositions
