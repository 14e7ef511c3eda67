#pragma once

#include "documents/TextFormat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

/// Reading a document's file whole and writing it back atomically.
///
/// An unedited document saves byte for byte what was loaded: the editor gets the file's bytes
/// (without a UTF-8 BOM), and saving writes the BOM again followed by the editor's bytes.
class DocumentFile {
public:
    /// The most bytes a document may have: the editing component counts its text with 32-bit
    /// positions, one of which stays free for the end.
    static constexpr qint64 MaxBytes = 0x7FFFFFFF - 1;
    /// Why a file of size bytes is refused.
    static QString tooLargeText(qint64 size);

    struct Loaded {
        /// Empty when the file was read; otherwise the reason, and nothing else is set.
        QString error;
        /// The whole file as it is on disk.
        QByteArray bytes;
        TextFormat format;

        bool ok() const { return error.isEmpty(); }
        /// What the editor's buffer gets: the bytes without the BOM (no copy).
        QByteArrayView buffer() const { return format.bufferOf(bytes); }
    };

    /// Reads the whole file in one go. A folder, a FIFO, a device (none of them waited on), a
    /// missing file, missing rights, a file larger than MaxBytes (refused before reading), too
    /// little memory or a read error part-way give an error with the reason and no bytes.
    static Loaded load(const QString& path);

    /// Writes the BOM (when the format has one) and then the buffer, as SafeWrite does: a
    /// failed or interrupted write leaves the old content. Returns an empty text on success,
    /// otherwise the reason.
    static QString save(const QString& path, QByteArrayView buffer, const TextFormat& format);
    /// The same for bytes written exactly as given (Rich Text Format, say).
    static QString save(const QString& path, QByteArrayView bytes);

private:
    static QString save(const QString& path, QByteArrayView head, QByteArrayView body);
};
