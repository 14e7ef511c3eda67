#pragma once

#include "transfer/TransferProfile.h"

#include <QByteArray>
#include <QByteArrayView>

/// Takes the bytes of a receive as they come and says when the program is whole: bytes the
/// profile drops are left out, what comes before the start trigger is passed over, and the
/// end trigger after the program ends it. Without a start trigger a tape's opening "%" starts
/// the program, so that the default end trigger "%" is the one that closes it.
class ReceiveCapture {
public:
    explicit ReceiveCapture(const TransferProfile& profile);

    /// Adds what arrived; returns true once the end trigger has come (later bytes are not
    /// taken).
    bool take(QByteArrayView bytes);
    bool ended() const { return m_ended; }
    bool started() const { return m_started; }
    /// Everything kept: from the start trigger (or the first byte) up to the end trigger.
    const QByteArray& bytes() const { return m_bytes; }
    /// Bytes that came, dropped ones included.
    qint64 arrived() const { return m_arrived; }

private:
    void lookForEnd();

    TransferProfile m_profile;
    QByteArray m_bytes;
    QByteArray m_beforeStart; ///< the tail of what came before the start trigger
    qint64 m_arrived = 0;
    qsizetype m_contentStart = -1; ///< where the program proper begins in m_bytes
    qsizetype m_searchFrom = 0;
    bool m_started = false;
    bool m_ended = false;
};
