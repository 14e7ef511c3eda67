#pragma once

#include <QByteArray>
#include <QString>

/// The text encodings of a settings file.
///
/// Reading: a UTF-16 byte-order mark (or a first character followed by a zero byte) gives
/// UTF-16; otherwise the bytes (after a UTF-8 mark, if any) are UTF-8 when they are valid
/// UTF-8, else Windows-1252. Windows-1252 here maps every byte: the five bytes the code page
/// leaves undefined stand for the C1 control characters of the same value, as the platform's
/// own conversion does, so no byte is lost.
///
/// Writing: the old header "REGEDIT4" in Windows-1252 when every character has a byte there
/// (and the bytes would not be taken for UTF-8 when read back), else the newer header in
/// UTF-16LE with its byte-order mark, which holds every character.
class SettingsFileText {
public:
    static constexpr const char* OldHeader = "REGEDIT4";
    static constexpr const char* NewHeader = "Windows Registry Editor Version 5.00";

    static QString decode(const QByteArray& data);
    /// The file for a body of lines ending in CR LF: the header, a blank line and body.
    static QByteArray encode(const QString& body);

    static QString fromWindows1252(const QByteArray& bytes);
    /// False when a character has no byte in Windows-1252.
    static bool toWindows1252(const QString& text, QByteArray& out);
    static bool isValidUtf8(const QByteArray& bytes);
};
