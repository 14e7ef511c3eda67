#pragma once

#include "colouring/TapeBlockLexer.h"
#include "tape/TapeBlock.h"

#include <QByteArrayView>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

/// Reads the blocks of a tape from its first line on a thread of its own, a batch of lines
/// ahead of the one who runs them, so that reading and running overlap on a large tape. The
/// blocks come in the order of the text, each with its line (from 0); one line may hold
/// several blocks where ";" ends a block.
class TapeBlockReader {
public:
    struct Batch {
        std::vector<TapeBlock> blocks;
        std::vector<int> lines;
    };

    TapeBlockReader(QByteArrayView text, TapeDialect dialect);
    /// Stops the reading thread and waits for it.
    ~TapeBlockReader();
    TapeBlockReader(const TapeBlockReader&) = delete;
    TapeBlockReader& operator=(const TapeBlockReader&) = delete;

    /// Replaces batch by the next one read; false after the last. Hand a batch back with
    /// recycle() to spare the reader its allocations.
    bool next(Batch& batch);
    void recycle(Batch&& batch);

private:
    void read();

    QByteArrayView m_text;
    TapeDialect m_dialect;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_ready;
    std::vector<Batch> m_spare;
    bool m_done = false;
    std::atomic<bool> m_cancel{false};
    std::thread m_thread;
};
