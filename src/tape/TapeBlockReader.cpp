/*
 * Cuts the text into pieces at line starts, lets worker threads lex and read them in parallel, and
 * hands them out in text order through next(). m_mutex guards the two piece counters, the ready
 * and cancel flags and the spare batches, while m_changed wakes both workers and the caller.
 * Workers number lines from the start of their piece and guess the "%" state; next() puts both
 * right as it goes. The text is only viewed, so it must outlive the reader.
 */
#include "tape/TapeBlockReader.h"

#include "tape/TapeLines.h"

#include <algorithm>

namespace {

/// The first place at or after from (at least 1) where a line begins as TapeLines counts
/// them: after an LF, or after a CR that no LF follows; the text's end when there is none.
qsizetype lineStartFrom(QByteArrayView text, qsizetype from) {
    const qsizetype n = text.size();
    // Starting at 1 keeps text[p - 1] valid. In "A\r\nB" the place between CR and LF is passed
    // over and 3 is returned.
    for (qsizetype p = std::max<qsizetype>(from, 1); p < n; ++p) {
        const char c = text[p - 1];
        if (c == '\n' || (c == '\r' && text[p] != '\n'))
            return p;
    }
    return n;
}

} // namespace

TapeBlockReader::TapeBlockReader(QByteArrayView text, TapeDialect dialect, int threads,
                                 qsizetype pieceBytes)
    : m_text(text), m_dialect(dialect) {
    if (pieceBytes <= 0)
        pieceBytes = 256 * 1024;
    // All pieces exist before a thread starts, so the vector never moves under the workers.
    for (qsizetype begin = 0; begin < text.size();) {
        const qsizetype end = lineStartFrom(text, begin + pieceBytes);
        Piece& piece = m_pieces.emplace_back();
        piece.begin = begin;
        piece.end = end;
        begin = end;
    }
    // Gives one to four threads, leaving a core for the caller where there is one; an unknown
    // count of 0 gives one.
    if (threads <= 0)
        threads = int(std::clamp(std::thread::hardware_concurrency(), 2u, 5u)) - 1;
    threads = int(std::min<size_t>(size_t(threads), std::max<size_t>(m_pieces.size(), 1)));
    // Limits how many pieces may be taken but not yet handed out, and so the memory held: four
    // threads allow ten.
    m_ahead = size_t(threads) * 2 + 2;
    for (int i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { work(); });
}

TapeBlockReader::~TapeBlockReader() {
    {
        // Set under the lock so that no worker can miss the wake-up between testing the flag and
        // going to sleep.
        std::lock_guard lock(m_mutex);
        m_cancel = true;
    }
    m_changed.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

void TapeBlockReader::work() {
    for (;;) {
        size_t k = 0;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] {
                return m_cancel || m_nextToRead >= m_pieces.size() ||
                       m_nextToRead < m_nextToHand + m_ahead;
            });
            if (m_cancel || m_nextToRead >= m_pieces.size())
                return;
            // Claimed under the lock, so each piece goes to one worker; the slow reading then runs
            // unlocked.
            k = m_nextToRead++;
            if (!m_spare.empty()) {
                m_pieces[k].batch = std::move(m_spare.back());
                m_spare.pop_back();
            }
        }
        // Only the first piece knows that no "%" stands before it; the others are read as if
        // one had, which changes nothing unless they hold a "%" (see next()).
        readPiece(m_pieces[k], k == 0);
        {
            // Setting ready under the lock makes the finished batch visible to next().
            std::lock_guard lock(m_mutex);
            m_pieces[k].ready = true;
        }
        m_changed.notify_all();
    }
}

void TapeBlockReader::readPiece(Piece& piece, bool beforeFirstPercent) {
    TapeLines lines(m_text.sliced(piece.begin, piece.end - piece.begin));
    TapeBlockLexer lexer(m_dialect);
    lexer.setBeforeFirstPercent(beforeFirstPercent);
    std::vector<TapeToken> tokens;
    Batch& batch = piece.batch;
    // A recycled batch still holds old blocks; only the count is reset, and they are overwritten
    // in place.
    batch.count = 0;
    batch.lines.clear();
    piece.percent = false;
    QByteArrayView line;
    for (;;) {
        const int lineNo = lines.lineNumber();
        if (!lines.next(line))
            break;
        lexer.lexLine(line, tokens);
        const TapeToken* begin = tokens.data();
        const TapeToken* const end = begin + tokens.size();
        // Each end-of-block token closes a block and the line's end closes the last, so every line
        // yields at least one, perhaps empty, and all share its number.
        for (const TapeToken* t = begin;; ++t) {
            if (t != end && t->kind != TapeTokenKind::EndOfBlock)
                continue;
            if (size_t(batch.count) == batch.blocks.size())
                batch.blocks.emplace_back();
            TapeBlock& block = batch.blocks[size_t(batch.count++)];
            block.read(line, begin, t);
            piece.percent = piece.percent || block.percent;
            batch.lines.push_back(lineNo);
            if (t == end)
                break;
            begin = t + 1;
        }
    }
    piece.lineCount = lines.lineNumber();
    piece.leaderAfter = lexer.beforeFirstPercent();
}

bool TapeBlockReader::next(Batch& batch) {
    std::unique_lock lock(m_mutex);
    if (m_nextToHand >= m_pieces.size())
        return false;
    const size_t k = m_nextToHand;
    Piece& piece = m_pieces[k];
    m_changed.wait(lock, [&piece] { return piece.ready; });
    // Once ready, the piece is left alone by the workers, so the caller may change it without the
    // lock.
    lock.unlock();
    if (m_beforeFirstPercent && (k == 0 || piece.percent)) {
        // The tape's first "%" stands in this piece: read it again knowing that, for the rest
        // of the "%" line is the leader.
        if (k > 0)
            readPiece(piece, true);
        // Turns false once the first "%" is passed, and later pieces are then used as they were
        // read.
        m_beforeFirstPercent = piece.leaderAfter;
    }
    for (int i = 0; i < piece.batch.count; ++i)
        piece.batch.lines[size_t(i)] += m_lineBase;
    m_lineBase += piece.lineCount;
    batch = std::move(piece.batch);
    piece.batch = Batch();
    lock.lock();
    // Advancing opens a place in the read-ahead window, for which a worker may be waiting.
    ++m_nextToHand;
    lock.unlock();
    m_changed.notify_all();
    return true;
}

void TapeBlockReader::recycle(Batch&& batch) {
    // No wake-up is needed, as workers never wait for a spare.
    std::lock_guard lock(m_mutex);
    m_spare.push_back(std::move(batch));
}
