/*
 * Records replacements in offsets of the old bytes and builds the new bytes in one forward pass,
 * which relies on the order replace() asserts.
 */
#include "documents/ByteEdits.h"

void ByteEdits::replace(qint64 start, qint64 length, QByteArrayView text) {
    Q_ASSERT(m_items.empty() || start >= m_items.back().start + m_items.back().length);
    // The text's offset is the buffer's size before the append below.
    m_items.push_back({start, length, m_texts.size(), text.size()});
    m_texts.append(text);
}

qint64 ByteEdits::endByte() const {
    return m_items.empty() ? 0 : m_items.back().start + m_items.back().length;
}

QByteArray ByteEdits::spanAppliedTo(QByteArrayView bytes) const {
    QByteArray out;
    if (m_items.empty())
        return out;
    const qint64 first = firstByte();
    qint64 grown = 0;
    for (const Replacement& r : m_items)
        grown += r.textLength - r.length;
    out.reserve(endByte() - first + qMax<qint64>(0, grown));
    qint64 at = first;
    // With "abcdef", replacing 2 bytes at 1 by "X" and inserting "Y" at 4 turns "bcd" into "XdY";
    // the "d" is the untouched gap copied between them.
    for (const Replacement& r : m_items) {
        out.append(bytes.sliced(at, r.start - at));
        out.append(textOf(r));
        at = r.start + r.length;
    }
    return out;
}

QByteArray ByteEdits::appliedTo(QByteArrayView bytes) const {
    if (m_items.empty())
        return bytes.toByteArray();
    const QByteArray span = spanAppliedTo(bytes);
    QByteArray out;
    out.reserve(bytes.size() - (endByte() - firstByte()) + span.size());
    out.append(bytes.first(firstByte()));
    out.append(span);
    out.append(bytes.sliced(endByte()));
    return out;
}
