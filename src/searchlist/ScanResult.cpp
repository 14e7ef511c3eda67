#include "searchlist/ScanResult.h"

#include "documents/Windows1252.h"

QString CheckSpaces(int lineNumber) {
    if (lineNumber < 10)
        return QStringLiteral("       : ");
    if (lineNumber < 100)
        return QStringLiteral("     : ");
    if (lineNumber < 1000)
        return QStringLiteral("   : ");
    return QStringLiteral(" : ");
}

QString ScanResult::lineText(int i) const {
    const Hit& h = m_hits[std::size_t(i)];
    const QByteArrayView bytes(m_text.data() + h.offset, h.length);
    return m_utf8 ? QString::fromUtf8(bytes) : Windows1252::decode(bytes);
}

QString ScanResult::nodeText(int i) const {
    const int line = lineNumber(i);
    return QString::number(line) + CheckSpaces(line) + lineText(i);
}
