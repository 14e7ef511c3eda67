#pragma once

#include "files/FileTime.h"
#include "files/RtfDocument.h"
#include "files/TextFormat.h"
#include "platform/ProcessIdentity.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>

/// A modified document as the recovery folder keeps it: a short text header, then the bytes
/// Save would write for it.
///
/// The header names the document (its path, or its caption when it is new), the format the
/// document has (what Save writes it in, so that a recovered document saves the same way), the
/// format of the bytes kept, the file's last-write time as the document recorded it, when the
/// snapshot was taken and by which process. It ends with the size of the bytes that follow, so
/// that a file that does not hold them whole is known for damaged.
struct RecoverySnapshot {
    /// The full path, or the caption of a new document ("untitled1").
    QString path;
    QString caption;
    bool untitled = false;
    /// The document's format: what Save writes it in.
    TextFormat format;
    /// The format of the kept bytes. It differs from format where Save asks first: a
    /// Windows-1252 document holding characters the code page has no byte for is kept as UTF-8,
    /// as the answer Yes writes it.
    TextFormat bodyFormat;
    std::optional<FileTime> recordedTime;
    QDateTime snapshotTime;
    ProcessIdentity process;
    qint64 bodySize = 0;

    /// What Save writes for a document: the head (a BOM) and the body; rich text when asRtf.
    struct Bytes {
        QByteArrayView head;
        /// Holds the body unless it is the text itself (which then is not copied).
        QByteArray own;
        bool isOwn = false;
        QByteArrayView body(QByteArrayView text) const {
            return isOwn ? QByteArrayView(own) : text;
        }
    };
    /// Sets bodyFormat and gives the bytes Save writes for the editor's UTF-8 text (or its rich
    /// text, when asRtf) in the document's format.
    Bytes encode(QByteArrayView utf8Text, const RtfDocument* rich, bool asRtf);

    /// The header for bodySize bytes, ending with an empty line.
    QByteArray header() const;
    /// Reads a header from the start of a file; nullopt when it is not one. headerSize is set
    /// to the bytes it takes.
    static std::optional<RecoverySnapshot> parseHeader(QByteArrayView bytes, qsizetype* headerSize);

    /// The editor's UTF-8 text of kept plain-text bytes.
    QByteArray editorText(QByteArrayView body) const;

    static constexpr QByteArrayView Magic = "PELMAR-RECOVERY 1\n";
    /// A header is never longer: what is read of a file before its body.
    static constexpr qsizetype MaxHeaderSize = 64 * 1024;
};
