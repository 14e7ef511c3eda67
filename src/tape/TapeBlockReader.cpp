#include "tape/TapeBlockReader.h"

#include "tape/TapeLines.h"

namespace {
constexpr int kBatchLines = 8192;
constexpr size_t kBatchesAhead = 4;
} // namespace

TapeBlockReader::TapeBlockReader(QByteArrayView text, TapeDialect dialect)
    : m_text(text), m_dialect(dialect), m_thread([this] { read(); }) {}

TapeBlockReader::~TapeBlockReader() {
    m_cancel = true;
    {
        std::lock_guard lock(m_mutex);
        m_ready.clear();
    }
    m_changed.notify_all();
    m_thread.join();
}

void TapeBlockReader::read() {
    TapeLines lines(m_text);
    TapeBlockLexer lexer(m_dialect);
    std::vector<TapeToken> tokens;
    QByteArrayView line;
    bool more = true;
    while (more && !m_cancel) {
        Batch batch;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_cancel || m_ready.size() < kBatchesAhead; });
            if (m_cancel)
                break;
            if (!m_spare.empty()) {
                batch = std::move(m_spare.back());
                m_spare.pop_back();
            }
        }
        batch.blocks.clear();
        batch.lines.clear();
        for (int n = 0; n < kBatchLines; ++n) {
            const int lineNo = lines.lineNumber();
            if (!lines.next(line)) {
                more = false;
                break;
            }
            lexer.lexLine(line, tokens);
            const TapeToken* begin = tokens.data();
            const TapeToken* const end = begin + tokens.size();
            for (const TapeToken* t = begin;; ++t) {
                if (t != end && t->kind != TapeTokenKind::EndOfBlock)
                    continue;
                batch.blocks.emplace_back().read(line, begin, t);
                batch.lines.push_back(lineNo);
                if (t == end)
                    break;
                begin = t + 1;
            }
        }
        {
            std::lock_guard lock(m_mutex);
            m_ready.push_back(std::move(batch));
        }
        m_changed.notify_all();
    }
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_changed.notify_all();
}

bool TapeBlockReader::next(Batch& batch) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_ready.empty() || m_done; });
    if (m_ready.empty())
        return false;
    batch = std::move(m_ready.front());
    m_ready.pop_front();
    lock.unlock();
    m_changed.notify_all();
    return true;
}

void TapeBlockReader::recycle(Batch&& batch) {
    std::lock_guard lock(m_mutex);
    m_spare.push_back(std::move(batch));
}
