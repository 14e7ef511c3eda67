/*
 * Formats the caret and selection panel texts, both through grouped(), so line0 1233 and column0 0
 * read "1,234:1" in a US English locale.
 */
#include "documents/StatusTexts.h"

namespace {

QString grouped(qint64 n, const QLocale& locale) {
    QLocale l = locale;
    // Clearing the flag on a copy forces grouping even where the caller's locale omits it.
    l.setNumberOptions(l.numberOptions() & ~QLocale::OmitGroupSeparator);
    return l.toString(n);
}

} // namespace

QString StatusTexts::caret(qint64 line0, qint64 column0, const QLocale& locale) {
    return grouped(line0 + 1, locale) + QLatin1Char(':') + grouped(column0 + 1, locale);
}

QString StatusTexts::selection(qint64 length, const QLocale& locale) {
    if (length < 1)
        return QStringLiteral("No text selected");
    return grouped(length, locale) + QStringLiteral(":Selected");
}
