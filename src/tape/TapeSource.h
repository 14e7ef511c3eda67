#pragma once

#include <QByteArrayView>
#include <QString>

/// What the backplot draws for a document: its own text when it is a tape (or holds G-code
/// blocks), a Compac II program's tape of the same name beside it, or nothing.
class TapeSource {
public:
    enum class Kind { OwnText, SiblingTape, None };
    struct Choice {
        Kind kind = Kind::None;
        QString tapePath; ///< for SiblingTape
    };

    /// head is the start of the document's text (the first few kilobytes do).
    static Choice forDocument(const QString& path, QByteArrayView head);
    /// True when most of the first lines of text read as tape blocks and one of them moves
    /// the tool.
    static bool holdsGcode(QByteArrayView head);
    /// The tape of the same name as a program (the extension ".tap" in any case) in its
    /// folder; empty when there is none.
    static QString siblingTape(const QString& programPath);
    /// How much of a document's text forDocument() looks at.
    static constexpr int HeadBytes = 16384;
};
