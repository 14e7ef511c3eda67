#pragma once

#include "platform/ProcessIdentity.h"
#include "platform/Prompts.h"
#include "recovery/RecoveryStore.h"
#include "recovery/RecoveryWriter.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>

#include <memory>

class DocumentCommands;
class DocumentTab;
class PiecewiseCopy;
class QTimer;

/// Keeps a snapshot of every modified document in the recovery store, so that a crash, a kill
/// or a power cut loses at most the last few seconds of typing, and offers the snapshots of
/// an earlier run back at start.
///
/// A snapshot is taken once the typing has stopped for a moment (quietMs), and at least every
/// longestMs while it goes on: a copy of the editor's buffer here, a piece at a time between
/// events so that a key pressed meanwhile waits for one piece only, the encoding and the
/// write on the writer's thread. The snapshot holds the text as it stands when its copy is
/// done, with whatever was typed while it went on. It goes once the document is no longer modified
/// (saved, reloaded) or its tab is closed, and every snapshot of this run goes when the watch ends
/// with the program.
class RecoveryWatch : public QObject {
    Q_OBJECT
public:
    RecoveryWatch(DocumentCommands& documents, Prompts& prompts, RecoveryStore store,
                  QObject* parent = nullptr);
    ~RecoveryWatch() override;

    /// quietMs is also the wait before a snapshot that could not be written is tried again.
    void setDelays(int quietMs, int longestMs);
    /// Follows the changes of a tab's editor, once it is loaded.
    void watch(DocumentTab* tab);
    /// Offers the snapshots of runs that ended without closing their documents: the ones the
    /// user recovers open in tabs (their snapshot kept until they are saved or closed), the
    /// discarded ones are removed, the rest wait for the next start.
    void offerRecovery();

    /// The tab's document has a new path (its file was renamed): a snapshot of it is taken
    /// again at once, so that a crash offers the text for the file as it is now named.
    void pathChanged(DocumentTab* tab);

    /// The program ends without asking about modified documents (it was told to end): every
    /// one's snapshot is taken now and kept for the next start, closed tabs or not.
    void keepForNextStart();

    /// Takes the snapshots now that are waiting for their moment, and waits for every write.
    void flush();
    /// The file name of a tab's snapshot (it may not have been written yet).
    QString snapshotName(DocumentTab* tab) const;
    /// How much of a text one turn of the event loop copies.
    void setCopyPiece(qint64 bytes);
    /// True while the copy for a tab's snapshot is under way.
    bool copying(DocumentTab* tab) const;
    const RecoveryStore& store() const { return m_store; }

private:
    struct Watched {
        QString name;
        QTimer* timer = nullptr;
        PiecewiseCopy* copy = nullptr;
        QElapsedTimer pendingSince; ///< the first change not yet in a snapshot
        bool written = false;
    };
    void changed(DocumentTab* tab);
    void snapshot(DocumentTab* tab);
    /// The copy of a tab's text is done: its snapshot goes to the writer.
    void copied(DocumentTab* tab);
    /// A snapshot's job as the tab stands now, without its text.
    RecoveryWriter::Job jobOf(DocumentTab* tab, const QString& name) const;
    void drop(DocumentTab* tab);
    void forget(DocumentTab* tab);
    void adopt(DocumentTab* tab, const QString& name);
    /// Lets the writer's buffer go once no document has a snapshot.
    void releaseSpareWhenIdle();
    /// On this thread, after a snapshot write: a failure is told once (until a write succeeds
    /// again), and the snapshot is tried again after a while.
    void written(const QString& name, const QString& error);

    DocumentCommands& m_documents;
    Prompts& m_prompts;
    RecoveryStore m_store;
    ProcessIdentity m_process;
    int m_quietMs = 2000;
    int m_longestMs = 30000;
    qint64 m_copyPiece = 0;
    QHash<DocumentTab*, Watched> m_tabs;
    bool m_failureTold = false;
    bool m_keep = false;
    std::unique_ptr<RecoveryWriter> m_writer;
};
