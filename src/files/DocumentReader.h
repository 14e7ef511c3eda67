#pragma once

#include "files/TextFormat.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

/// Reads a document's file a piece at a time and hands the editor's UTF-8 text on as it comes,
/// so that the file's bytes are never held whole beside the editor's own copy of the text.
///
/// The text and the format are those DocumentFile::load gives for the same file: ASCII and
/// UTF-8 pass as they are (without a UTF-8 mark), Windows-1252 is decoded piece by piece. A
/// piece handed on ends on a whole character and never between the CR and LF of a line end.
/// Files the editor does not take piece by piece (UTF-16, rich text, and lines longer than
/// DocumentFile::LineLimit, which are shown broken and keep the file's own bytes) are left to
/// DocumentFile::load: the result says so.
class DocumentReader {
public:
    struct Sink {
        /// Called before the first piece with the file's size (the text may be longer when it
        /// is decoded), and again when the text so far is to be dropped and read anew; not
        /// before a file found in its first piece to be one read whole.
        std::function<void(qint64 fileBytes)> begin;
        std::function<void(QByteArrayView utf8)> piece;
    };

    struct Result {
        /// Empty when the file was read; otherwise the reason, as DocumentFile::load gives it.
        QString error;
        /// The file is to be read whole by DocumentFile::load; the text handed on is not its.
        bool wholeFile = false;
        TextFormat format;
        /// The bytes read from the file.
        qint64 fileBytes = 0;
        /// The bytes of the text handed on.
        qint64 textBytes = 0;

        bool ok() const { return error.isEmpty() && !wholeFile; }
    };

    /// The bytes read from the file at a time.
    static constexpr qsizetype PieceBytes = qsizetype(1) << 20;

    /// Reads the file at path into sink. Running out of memory (here or in the sink) passes
    /// std::bad_alloc on.
    static Result read(const QString& path, const Sink& sink, qsizetype pieceBytes = PieceBytes);
};
