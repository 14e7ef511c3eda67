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

    /// Reads the whole file in one go. A folder, a device, a missing file, missing rights or
    /// a read error part-way give an error with the system's reason and no bytes.
    static Loaded load(const QString& path);

    /// Writes the BOM (when the format has one) and then the buffer, through a temporary file
    /// that replaces the old one only when everything was written; the old file's permissions
    /// are kept. Where the folder cannot take a temporary file the file is written in place.
    /// Returns an empty text on success, otherwise the reason; the old file is then untouched
    /// (except after an error part-way through a write in place).
    static QString save(const QString& path, QByteArrayView buffer, const TextFormat& format);
    /// The same for bytes written exactly as given (Rich Text Format, say).
    static QString save(const QString& path, QByteArrayView bytes);

private:
    static QString save(const QString& path, QByteArrayView head, QByteArrayView body);
};
