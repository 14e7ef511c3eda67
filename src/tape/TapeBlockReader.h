#pragma once

#include "colouring/TapeBlockLexer.h"
#include "tape/TapeBlock.h"

#include <QByteArrayView>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

/// Reads the blocks of a tape from its first line on threads of their own, ahead of the one
/// who runs them, so that reading and running overlap on a large tape. The text is cut into
/// pieces at line ends; each reading thread takes the next piece not yet taken, and the pieces
/// are handed out in the order of the text, the blocks of each with its line (from 0). One
/// line may hold several blocks where ";" ends a block.
class TapeBlockReader {
public:
    struct Batch {
        /// The blocks read are the first count; those after are kept for their memory.
        std::vector<TapeBlock> blocks;
        std::vector<int> lines;
        int count = 0;
    };

    /// threads 0 takes a number that suits the machine; pieceBytes (0: 256 KB) is the size of
    /// a piece before it is widened to the next line's start.
    TapeBlockReader(QByteArrayView text, TapeDialect dialect, int threads = 0,
                    qsizetype pieceBytes = 0);
    /// Stops the reading threads and waits for them.
    ~TapeBlockReader();
    TapeBlockReader(const TapeBlockReader&) = delete;
    TapeBlockReader& operator=(const TapeBlockReader&) = delete;

    /// Replaces batch by the next piece's blocks; false after the last. Hand a batch back with
    /// recycle() to spare the readers their allocations.
    bool next(Batch& batch);
    void recycle(Batch&& batch);

private:
    struct Piece {
        qsizetype begin = 0, end = 0;
        Batch batch;
        int lineCount = 0;
        bool percent = false;     // a "%" was read in the piece
        bool leaderAfter = false; // the lexer still stood before the first "%" at its end
        bool ready = false;
    };

    void work();
    void readPiece(Piece& piece, bool beforeFirstPercent);

    QByteArrayView m_text;
    TapeDialect m_dialect;
    std::vector<Piece> m_pieces;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Batch> m_spare;
    size_t m_nextToRead = 0;
    size_t m_nextToHand = 0;
    size_t m_ahead = 0;
    int m_lineBase = 0;
    bool m_beforeFirstPercent = true;
    bool m_cancel = false;
    std::vector<std::thread> m_threads;
};
