#pragma once

#include "transfer/TransferProfile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

/// What a receive brought, as the files it is saved in: one program per file when the
/// profile splits them (each program starts at an O, ":" or <name> block), named by that head
/// when the profile says so, otherwise by the time it came. A receive that did not end with
/// its end trigger is saved all the same, under a name that says so.
class ReceivedPrograms {
public:
    struct Program {
        QString name; ///< the file's base name, without the extension
        QByteArray bytes;
    };

    static std::vector<Program> split(QByteArrayView received, const TransferProfile& profile,
                                      const QDateTime& when);
    /// The program's name from the first block that gives one: "O1234" for O1234 and :1234,
    /// the name of <NAME> made safe for a file name; empty when no block does.
    static QString nameFromText(QByteArrayView text);
    /// Saves each program in the folder; a name already there takes "-2", "-3"... A failed
    /// receive's files end in "-incomplete". Returns the paths written; false with the reason
    /// when one cannot be written.
    static bool save(const std::vector<Program>& programs, const QString& folder,
                     const QString& extension, bool complete, QStringList& written, QString& error);
};
