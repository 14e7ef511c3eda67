/*
 * Copies an editor's text piece by piece: start takes the first piece at once, and a single-shot
 * timer of zero delay runs step for each further one until copy reports the whole. An edit moves
 * m_copied back through changedFrom, and the next piece goes on from there.
 */
#include "documents/ui/PiecewiseCopy.h"

#include "documents/ui/ScintillaEditor.h"

#include <new>

PiecewiseCopy::PiecewiseCopy(ScintillaEditor* editor, QObject* parent)
    : QObject(parent), m_editor(editor) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &PiecewiseCopy::step);
    connect(editor, &ScintillaEditor::bytesChanged, this, &PiecewiseCopy::changedFrom);
}

void PiecewiseCopy::start(QByteArray into) {
    cancel();
    m_copy = std::move(into);
    m_copied = 0;
    m_running = true;
    step();
}

void PiecewiseCopy::finish() {
    if (!m_running)
        return;
    m_timer.stop();
    try {
        copy(-1);
    } catch (const std::bad_alloc&) {
        cancel();
        Q_EMIT failed();
        return;
    }
    // Cleared before the signal, so that a slot may call start again.
    m_running = false;
    Q_EMIT done();
}

void PiecewiseCopy::cancel() {
    m_timer.stop();
    m_running = false;
    m_copy = QByteArray();
    m_copied = 0;
}

QByteArray PiecewiseCopy::take() {
    m_copied = 0;
    return std::exchange(m_copy, QByteArray());
}

void PiecewiseCopy::step() {
    if (!m_running)
        return;
    bool whole = false;
    try {
        whole = copy(m_pieceBytes);
    } catch (const std::bad_alloc&) {
        cancel();
        Q_EMIT failed();
        return;
    }
    if (!whole) {
        m_timer.start(0);
        return;
    }
    m_running = false;
    Q_EMIT done();
}

bool PiecewiseCopy::copy(qint64 limit) {
    // Once the editor is destroyed the copy ends as whole but empty.
    if (!m_editor) {
        m_copy.clear();
        m_copied = 0;
        return true;
    }
    const qint64 length = m_editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // Bytes shared with another QByteArray would be duplicated on the first write, so they get a
    // new buffer too.
    if (!m_copy.isDetached() || m_copy.capacity() < length) {
        // Room to grow, so that the next copy fits after more typing (pages never touched
        // take no memory). What was copied already comes along.
        QByteArray larger;
        larger.reserve(length + length / 8 + 4096);
        larger.append(QByteArrayView(m_copy).first(qMin(m_copied, qint64(m_copy.size()))));
        m_copy = std::move(larger);
    }
    // The text may have shrunk below what was copied; without this the piece could be negative.
    m_copied = qMin(m_copied, length);
    m_copy.resize(length);
    // With pieces of 2 MiB, a text of 5 MiB takes turns of 2, 2 and 1.
    const qint64 piece = limit < 0 ? length - m_copied : qMin(limit, length - m_copied);
    m_editor->copyBytes(m_copied, piece, m_copy.data() + m_copied);
    m_copied += piece;
    return m_copied == length;
}

void PiecewiseCopy::changedFrom(qint64 fromByte) {
    if (fromByte < m_copied)
        m_copied = fromByte;
}
