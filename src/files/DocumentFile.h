#pragma once

#include "files/TextFormat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

/// Reading a document's file whole and writing it back atomically.
///
/// The editor holds every document as UTF-8 text. An unedited document saves byte for byte
/// what was loaded: when keepsOwnBytes() its own bytes are written back, otherwise saving
/// buffer() with the format gives them again (the BOM, then the text in the file's encoding).
class DocumentFile {
public:
    /// The most bytes a document may have: the editing component counts its text with 32-bit
    /// positions, one of which stays free for the end.
    static constexpr qint64 MaxBytes = 0x7FFFFFFF - 1;
    /// Why a file of size bytes is refused.
    static QString tooLargeText(qint64 size);
    /// Lines longer than this many bytes are shown broken into pieces of at most this size
    /// (see Loaded::linesBroken): the editor lays out a whole line at every redraw and key.
    static constexpr qsizetype LineLimit = 8 * 1024;

    struct Loaded {
        /// Empty when the file was read; otherwise the reason, and nothing else is set.
        QString error;
        /// The whole file as it is on disk.
        QByteArray bytes;
        TextFormat format;
        /// A line was longer than LineLimit: buffer() holds it broken at the limit, so the
        /// document is shown read-only and only its own bytes may be written.
        bool linesBroken = false;

        bool ok() const { return error.isEmpty(); }
        /// The editor's UTF-8 text: the bytes without the BOM (no copy) when they are ASCII or
        /// UTF-8, the decoded text of a Windows-1252 file, long lines broken. Rich text is read
        /// from richText() instead.
        QByteArrayView buffer() const;
        /// The rich text's bytes, without a BOM in front.
        QByteArrayView richText() const { return format.bufferOf(bytes); }
        /// An unedited save must write bytes itself: the editor does not hold the file's text.
        bool keepsOwnBytes() const { return format.rtf || linesBroken; }

        /// The converted text, when it differs from the file's bytes.
        QByteArray text;
    };

    /// Reads the whole file in one go. A folder, a FIFO, a device (none of them waited on), a
    /// missing file, missing rights, a file larger than MaxBytes (refused before reading), too
    /// little memory or a read error part-way give an error with the reason and no bytes.
    static Loaded load(const QString& path);

    /// True when every character of the UTF-8 text has a form in the format's encoding.
    static bool canHold(QByteArrayView utf8Text, const TextFormat& format);

    /// The bytes save() writes for UTF-8 text in a format: the head (the BOM, when the format
    /// has one), then the text in the format's encoding, converted only where that differs.
    struct Encoded {
        /// Empty when the text was encoded; otherwise why not.
        QString error;
        QByteArrayView head;
        QByteArray converted;
        bool isConverted = false;
        /// The body for the text the encoding was made of.
        QByteArrayView body(QByteArrayView utf8Text) const {
            return isConverted ? QByteArrayView(converted) : utf8Text;
        }
    };
    static Encoded encode(QByteArrayView utf8Text, const TextFormat& format);

    /// The format plain text is saved in by a document of a format: rich text saved as plain
    /// text gets what a new document gets; see TextFormat::savedWith.
    static TextFormat plainFormat(const TextFormat& document, QByteArrayView utf8Text);
    /// Save writes rich text for a rich document, and for any document whose name ends in
    /// ".rtf" in any letter case.
    static bool savesAsRtf(const TextFormat& document, const QString& path);

    /// Writes the BOM (when the format has one) and then the UTF-8 text in the format's
    /// encoding (a text the encoding cannot hold is an error: nothing is written), as SafeWrite
    /// does: a failed or interrupted write leaves the old content. Returns an empty text on
    /// success, otherwise the reason.
    static QString save(const QString& path, QByteArrayView buffer, const TextFormat& format);
    /// The same for bytes written exactly as given (Rich Text Format, say).
    static QString save(const QString& path, QByteArrayView bytes);

private:
    /// Sets the format and the editor's text of bytes just read.
    static void decode(Loaded& loaded);
    static QString save(const QString& path, QByteArrayView head, QByteArrayView body);
};
