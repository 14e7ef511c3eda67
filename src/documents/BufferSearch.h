#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <functional>
#include <optional>

/// Finds a text in a UTF-8 buffer by the editing component's own rules, in one forward pass:
/// a match begins at a character; without match case only the ASCII letters are folded; a
/// whole word is a match whose first and last characters are word or punctuation characters,
/// each of another class than the character just outside the match (ASCII word characters are
/// letters, digits and '_'; line breaks, blanks and controls, and the rest, form the other
/// classes).
///
/// The classes of characters outside ASCII are the component's (Unicode categories): where a
/// whole-word candidate touches one, the host decides.
class BufferSearch {
public:
    /// Whether the match at a byte offset is a whole word, as the editing component tells.
    using WordCheck = std::function<bool(qint64 at)>;

    BufferSearch(QByteArrayView needle, bool matchCase, bool wholeWord);

    qint64 needleSize() const { return m_needle.size(); }
    /// Whether the needle occurs at byte offset at, whole word or not.
    bool occursAt(QByteArrayView buffer, qint64 at) const;
    /// The byte offset of the first match beginning at or after from, or -1.
    qint64 next(QByteArrayView buffer, qint64 from, const WordCheck& isWordAt) const;

private:
    /// Whole word at a candidate, where ASCII characters alone decide it.
    std::optional<bool> wordAt(QByteArrayView buffer, qint64 at) const;
    /// The first occurrence at or after from, whole word or not, or -1.
    qint64 find(QByteArrayView buffer, qint64 from) const;

    QByteArray m_needle; ///< ASCII letters in lower case unless case is matched
    bool m_matchCase;
    bool m_wholeWord;
    std::array<qsizetype, 256> m_shift{};
};
