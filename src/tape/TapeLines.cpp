#include "tape/TapeLines.h"

#include <cstring>

qsizetype TapeLines::find(char c, qsizetype& cached) const {
    if (cached < m_offset) {
        const void* at = std::memchr(m_text.data() + m_offset, c, size_t(m_text.size() - m_offset));
        cached = at ? static_cast<const char*>(at) - m_text.data() : m_text.size();
    }
    return cached;
}

bool TapeLines::next(QByteArrayView& line) {
    const qsizetype size = m_text.size();
    if (m_offset >= size)
        return false;
    // The next LF and the next CR are each searched once and kept until the walk passes them,
    // so a file of CR line ends costs no more than one of LF line ends.
    const qsizetype lf = find('\n', m_nextLf);
    const qsizetype cr = find('\r', m_nextCr);
    qsizetype end, next;
    if (cr < lf) {
        end = cr;
        next = cr + 1 == lf ? lf + 1 : cr + 1;
    } else {
        end = lf;
        next = lf < size ? lf + 1 : size;
    }
    line = QByteArrayView(m_text.data() + m_offset, end - m_offset);
    m_offset = next;
    ++m_line;
    return true;
}
