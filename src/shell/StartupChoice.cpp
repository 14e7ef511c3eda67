#include "shell/StartupChoice.h"

#include <QDir>

StartupChoice chooseFirstDocument(const QStringList& arguments, const QStringList& recent,
                                  const QString& programFolder) {
    if (!arguments.isEmpty() && !arguments.first().isEmpty())
        return {StartupChoice::Source::Argument, arguments.first()};
    if (!recent.isEmpty())
        return {StartupChoice::Source::Recent, recent.first()};
    QString folder = programFolder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) &&
        !folder.endsWith(QLatin1Char('\\')))
        folder += QDir::separator();
    return {StartupChoice::Source::ReadMe, folder + QStringLiteral("readme.txt")};
}
