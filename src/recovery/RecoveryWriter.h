#pragma once

#include "files/RtfDocument.h"
#include "recovery/RecoveryStore.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

/// Writes and removes snapshots on a thread of its own, in the order they were asked for, so
/// that encoding and writing a large document never holds up the user interface. A write that
/// is still waiting when a newer one for the same file comes is dropped; a removal drops the
/// waiting writes of its file.
class RecoveryWriter {
public:
    struct Job {
        QString name;
        RecoverySnapshot snapshot;
        /// The editor's UTF-8 text, or its rich text when asRtf.
        QByteArray text;
        std::optional<RtfDocument> rich;
        bool asRtf = false;
    };
    /// Called on the writer's thread after every snapshot write with the snapshot's name and
    /// an empty text, or the reason it could not be written.
    using Outcome = std::function<void(const QString& name, const QString& error)>;

    explicit RecoveryWriter(RecoveryStore store, Outcome outcome = {});
    /// Finishes what is waiting, then ends the thread.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    const RecoveryStore& store() const { return m_store; }
    void write(Job job);
    void remove(const QString& name);
    /// Waits until everything asked for so far is done.
    void flush();
    /// The text buffer of the largest job written so far, for the next copy of a text (empty
    /// when there is none); until then it is kept.
    QByteArray takeSpare();
    /// Lets the kept buffer go, when no large copy is to come.
    void releaseSpare();

    /// Encodes and writes one job on the calling thread; empty or the reason.
    static QString run(const RecoveryStore& store, Job& job);

private:
    struct Task {
        bool remove = false;
        Job job;
    };
    void loop();

    RecoveryStore m_store;
    Outcome m_outcome;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Task> m_tasks;
    QByteArray m_spare;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};
