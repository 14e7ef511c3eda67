/*
 * Picks the first document from the arguments, the recent files or the read-me, in that order,
 * without touching the disk.
 */
#include "shell/StartupChoice.h"

#include <QDir>

StartupChoice chooseFirstDocument(const QStringList& arguments, const QStringList& recent,
                                  const QString& programFolder) {
    QStringList alsoOpen;
    // Index 0 is the first document's place, not the program's name; empty arguments are dropped.
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (!arguments.at(i).isEmpty())
            alsoOpen << arguments.at(i);
    if (!arguments.isEmpty() && !arguments.first().isEmpty())
        return {StartupChoice::Source::Argument, arguments.first(), alsoOpen};
    if (!recent.isEmpty())
        return {StartupChoice::Source::Recent, recent.first(), alsoOpen};
    QString folder = programFolder;
    // An empty folder gets no separator, giving plain "readme.txt".
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) &&
        !folder.endsWith(QLatin1Char('\\')))
        folder += QDir::separator();
    return {StartupChoice::Source::ReadMe, folder + QStringLiteral("readme.txt"), alsoOpen};
}
