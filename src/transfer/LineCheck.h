#pragma once

#include "transfer/TransferProfile.h"

class SerialLine;

#include <QByteArray>
#include <QString>
#include <QStringList>

/// "Test the line": a short block to send and a reading of what comes back, in hex and as
/// text, with every byte outside a tape's character set marked, so that a wrong baud rate or
/// parity shows as such instead of as garbage in a file.
class LineCheck {
public:
    /// What is sent: a comment block the control shows and ignores.
    static QByteArray probe(const TransferProfile& profile);
    /// Sends the probe down an open line and gathers what comes back within ms.
    static QByteArray exchange(SerialLine& line, const TransferProfile& profile, int ms);
    /// A tape's characters: printable ASCII, tab, line feed, carriage return, NUL of the
    /// leader, and the flow-control characters.
    static bool isTapeCharacter(char c, const TransferProfile& profile);
    struct Row {
        QString offset; ///< "0000"
        QString hex;    ///< "25 0a 4f ..", marked bytes in brackets: "[e5]"
        QString text;   ///< the characters, "." for a byte that is not printable
        int marked = 0; ///< bytes of the row outside the tape's set
    };
    static std::vector<Row> rows(const QByteArray& bytes, const TransferProfile& profile,
                                 int perRow = 16);
    /// One line that says what the reading suggests.
    static QString verdict(const QByteArray& bytes, const TransferProfile& profile);
};
