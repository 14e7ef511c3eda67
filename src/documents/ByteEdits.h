#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

/// Replacements of stretches of a document's bytes, made by logic and applied to the editor as
/// one Undo step (or to a file's bytes). Replacements are added in the order of their starts
/// and do not overlap; their texts are kept in one buffer, so that millions of them cost a few
/// bytes each.
class ByteEdits {
public:
    struct Replacement {
        qint64 start = 0;  ///< the first byte replaced
        qint64 length = 0; ///< bytes replaced (0 inserts)
        qint64 textStart = 0;
        qint64 textLength = 0;
    };

    /// Replaces length bytes from start with text; start is at or after the end of the last.
    void replace(qint64 start, qint64 length, QByteArrayView text);
    void insert(qint64 at, QByteArrayView text) { replace(at, 0, text); }
    void remove(qint64 start, qint64 length) { replace(start, length, {}); }

    bool empty() const { return m_items.empty(); }
    int size() const { return int(m_items.size()); }
    const Replacement& at(int i) const { return m_items[size_t(i)]; }
    QByteArrayView textOf(const Replacement& r) const {
        return QByteArrayView(m_texts).sliced(r.textStart, r.textLength);
    }
    /// The first byte touched and the end of the last replaced stretch (in the old bytes).
    qint64 firstByte() const { return m_items.empty() ? 0 : m_items.front().start; }
    qint64 endByte() const;

    /// The bytes with every replacement made.
    QByteArray appliedTo(QByteArrayView bytes) const;
    /// What the stretch [firstByte(), endByte()) of bytes becomes.
    QByteArray spanAppliedTo(QByteArrayView bytes) const;

private:
    std::vector<Replacement> m_items;
    QByteArray m_texts;
};
