#pragma once

#include <QString>
#include <QStringList>

/// Which document the program opens when it starts.
struct StartupChoice {
    enum class Source { Argument, Recent, ReadMe };
    Source source;
    QString path;
};

/// The first command-line argument when it is not empty (nothing else is tried, even when
/// that file does not exist); else the first recent file; else readme.txt in the program's
/// folder.
StartupChoice chooseFirstDocument(const QStringList& arguments, const QStringList& recent,
                                  const QString& programFolder);
