#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>

class ScintillaEditor;

/// A copy of an editor's buffer taken a piece at a time between the events of the window, so
/// that a key pressed while a large text is copied waits for one piece, not for the whole.
///
/// The bytes copied so far are kept equal to the buffer's: an edit among them sends the copy
/// back to where the edit began. The copy is done once it holds the whole text as it stands
/// at that moment, the edits made while it went on included.
class PiecewiseCopy : public QObject {
    Q_OBJECT
public:
    /// What one turn of the event loop copies at most.
    static constexpr qint64 DefaultPieceBytes = qint64(2) << 20;

    explicit PiecewiseCopy(ScintillaEditor* editor, QObject* parent = nullptr);

    void setPieceBytes(qint64 bytes) { m_pieceBytes = qMax<qint64>(bytes, 1); }
    /// Starts again from the first byte, copying into the memory of into where it is large
    /// enough (memory in use takes a copy several times faster than fresh memory). The first
    /// piece is copied at once: a text of one piece is done when this returns.
    /// std::bad_alloc is passed on.
    void start(QByteArray into = {});
    /// Copies what is left now, in one go; done() follows.
    void finish();
    void cancel();
    bool running() const { return m_running; }
    /// How many bytes from the start the copy holds as the buffer has them.
    qint64 copiedBytes() const { return m_copied; }
    /// The bytes copied so far (once done, the whole text); the copy lets them go.
    QByteArray take();

Q_SIGNALS:
    /// The copy holds the whole text as it stands now.
    void done();
    /// There was no memory to go on; the copy has stopped.
    void failed();

private:
    void step();
    /// Copies up to limit bytes; true once the whole text is in the copy.
    bool copy(qint64 limit);
    void changedFrom(qint64 fromByte);

    QPointer<ScintillaEditor> m_editor;
    QByteArray m_copy;
    qint64 m_copied = 0;
    qint64 m_pieceBytes = DefaultPieceBytes;
    bool m_running = false;
    QTimer m_timer;
};
