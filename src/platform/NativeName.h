#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

/// File names as the system holds them (bytes) and as the program holds them (text).
///
/// The bytes of a name that form valid UTF-8 become their characters; every byte that is not
/// part of a valid UTF-8 sequence becomes the code point U+DC80 + byte (U+DC80 to U+DCFF, a lone
/// low surrogate, which no decoded text ever holds), and back, so that encode(decode(b)) == b
/// for any bytes. Every place where a name passes between the file system and our text goes
/// through these two, so that a name such as "part\xFF.src" is opened, saved, renamed and
/// listed as the same file. Qt's own file classes decode such a byte as U+FFFD and cannot reach
/// the file again from that text: resolved() finds the file such a text stands for.
class NativeName {
public:
    static QByteArray encode(QStringView name);
    static QString decode(QByteArrayView bytes);
    /// The program's arguments argv[1] to argv[argc - 1], decoded.
    static QStringList arguments(int argc, const char* const* argv);

    /// Whether the name holds a byte that is not UTF-8 (Qt's file classes cannot reach it).
    static bool hasEscapedBytes(QStringView name);
    /// The name as shown to the user: a byte that is not UTF-8 as "\xFF" (two capital hex
    /// digits), everything else as it is.
    static QString shown(QStringView name);
    /// The name that shown() made: "\x80" to "\xFF" (either case of letters) is the byte
    /// again (bytes that form UTF-8 their character). A name on this system never holds a
    /// backslash, so nothing else is read so.
    static QString fromShown(QStringView text);

    /// A path as Qt's classes give it (a file dialog's choice), with U+FFFD where a byte was
    /// lost: when it names nothing and, in each folder on the way, exactly one entry reads that
    /// way, that entry's path; otherwise the path as it is.
    static QString resolved(const QString& path);
};
