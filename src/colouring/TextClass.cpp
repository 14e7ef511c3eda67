/*
 * Chooses the colouring language from the path alone, without opening the file; the extension's
 * case does not matter.
 */
#include "colouring/TextClass.h"

ColourLanguage colourLanguageFor(const QString& path, bool richText) {
    if (richText)
        return ColourLanguage::None;
    // A bare name such as "Untitled2" counts; one inside a folder goes by its extension.
    if (path.left(8).compare(QLatin1String("untitled"), Qt::CaseInsensitive) == 0 &&
        !path.contains(QLatin1Char('/')) && !path.contains(QLatin1Char('\\')))
        return ColourLanguage::Compac;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype sep =
        qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    // In "jobs.v2/part" the last dot belongs to the folder, so there is no extension.
    if (dot < 0 || dot < sep)
        return ColourLanguage::None;
    const QString ext = path.mid(dot + 1).toLower();
    if (ext == QLatin1String("src") || ext == QLatin1String("use") || ext == QLatin1String("lst") ||
        ext == QLatin1String("lis"))
        return ColourLanguage::Compac;
    if (ext == QLatin1String("tap"))
        return ColourLanguage::Tape;
    return ColourLanguage::None;
}
