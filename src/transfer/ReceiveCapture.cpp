#include "transfer/ReceiveCapture.h"

ReceiveCapture::ReceiveCapture(const TransferProfile& profile) : m_profile(profile) {}

bool ReceiveCapture::take(QByteArrayView in) {
    if (m_ended)
        return true;
    m_arrived += in.size();
    const QByteArray start = m_profile.startTrigger.toLatin1();
    for (qsizetype i = 0; i < in.size() && !m_ended; ++i) {
        const char c = in[i];
        const uchar u = uchar(c);
        if (c == '\0' ? m_profile.dropNul
                      : (u < 32 && c != '\t' && c != '\n' && c != '\r' && m_profile.dropControl))
            continue;
        if (!m_started) {
            if (start.isEmpty()) {
                m_started = true;
            } else {
                m_beforeStart += c;
                if (!m_beforeStart.endsWith(start)) {
                    if (m_beforeStart.size() > 4 * start.size() + 64)
                        m_beforeStart.remove(0, m_beforeStart.size() - start.size());
                    continue;
                }
                m_started = true;
                m_bytes = start;
                m_contentStart = m_bytes.size();
                m_searchFrom = m_contentStart;
                continue;
            }
        }
        m_bytes += c;
        if (m_contentStart < 0) {
            // Without a start trigger the program begins after a tape's opening "%", or at
            // its first byte that is not blank.
            if (c == '%')
                m_contentStart = m_bytes.size();
            else if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                m_contentStart = m_bytes.size() - 1;
            m_searchFrom = m_bytes.size();
            continue;
        }
        lookForEnd();
    }
    return m_ended;
}

void ReceiveCapture::lookForEnd() {
    const QByteArray end = m_profile.endTrigger.toLatin1();
    if (end.isEmpty() || m_bytes.size() < m_searchFrom + end.size())
        return;
    if (!m_bytes.endsWith(end))
        return;
    // The trigger ends the program only after something of it has come.
    const QByteArrayView body = QByteArrayView(m_bytes).sliced(
        m_contentStart, m_bytes.size() - end.size() - m_contentStart);
    if (body.trimmed().isEmpty()) {
        if (end == "%") // a second "%" of the leader: the program begins after it
            m_contentStart = m_bytes.size();
        return;
    }
    m_ended = true;
}
