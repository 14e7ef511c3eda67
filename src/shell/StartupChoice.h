#pragma once

#include <QString>
#include <QStringList>

/// Which document the program opens when it starts.
struct StartupChoice {
    enum class Source { Argument, Recent, ReadMe };
    Source source;
    QString path;
    /// The further files named on the command line, opened after it in their order.
    QStringList alsoOpen;
};

/// The first command-line argument when it is not empty (nothing else is tried, even when
/// that file does not exist); else the first recent file; else readme.txt in the program's
/// folder. The command line's other files are opened after the first, whichever it is.
StartupChoice chooseFirstDocument(const QStringList& arguments, const QStringList& recent,
                                  const QString& programFolder);
