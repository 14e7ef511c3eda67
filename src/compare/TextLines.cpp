#include "compare/TextLines.h"

#include <cstring>

TextLines::TextLines(QByteArray text) : m_text(std::move(text)) {
    const char* data = m_text.constData();
    const qint64 size = m_text.size();
    // About 28 bytes a line on a tape: reserve once instead of growing step by step.
    m_starts.reserve(size_t(size / 24 + 2));
    m_endLengths.reserve(size_t(size / 24 + 2));
    qint64 pos = 0;
    qint64 lfAt = -1; // the next LF at or after pos (size when there is none)
    while (pos < size) {
        if (lfAt < pos) {
            const void* found = std::memchr(data + pos, '\n', size_t(size - pos));
            lfAt = found ? static_cast<const char*>(found) - data : size;
        }
        const bool lf = lfAt < size;
        // A lone CR ends a line too; they are rare, so look for one only up to the next LF.
        const void* cr = std::memchr(data + pos, '\r', size_t(lfAt - pos));
        if (cr) {
            const qint64 crAt = static_cast<const char*>(cr) - data;
            const bool crLf = crAt + 1 < size && data[crAt + 1] == '\n';
            pos = crAt + (crLf ? 2 : 1);
            m_endLengths.push_back(crLf ? 2 : 1);
        } else if (lf) {
            pos = lfAt + 1;
            m_endLengths.push_back(1);
        } else {
            pos = size;
            m_endLengths.push_back(0);
        }
        m_starts.push_back(pos);
    }
}
