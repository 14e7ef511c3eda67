/*
 * Builds the questions put to the user when a file on disk is no longer what was opened or saved.
 * The two prompts about a changed file share one notice holding path and time, and differ in the
 * closing question; the prompt for a replaced file is put together on its own.
 */
#include "documents/ExternalChangeText.h"

namespace {

/// The locale's long time format without its time zone ("t" outside quotes), as a user reads
/// the time of a change on their own computer.
QString longTimeFormatWithoutZone(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        // The quotes stay in the output, so quoted literals, including a "t" inside them, still
        // reach toString() as literals.
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && c == u't')
            continue;
        out += c;
    }
    // Dropping the zone can leave a space behind: "HH:mm:ss t" becomes "HH:mm:ss " before the
    // trim.
    return out.trimmed();
}

QString changeNotice(const QString& path, const QDateTime& lastWrite, const QLocale& locale) {
    const QDateTime local = lastWrite.toLocalTime();
    QTime t = local.time();
    // Rounds down to the even second, 10:15:37 to 10:15:36. The midnight test below sees the
    // rounded value, so 00:00:01 is shown without a time too.
    t = QTime(t.hour(), t.minute(), t.second() - t.second() % 2);
    QString when = locale.toString(local.date(), QLocale::ShortFormat);
    if (t != QTime(0, 0))
        when += QLatin1Char(' ') + locale.toString(t, longTimeFormatWithoutZone(locale));
    return path + QStringLiteral(" has been modified by another application!") +
           QStringLiteral("\r\n\r") + QStringLiteral("     File Modified on ") + when +
           QLatin1Char('\r');
}

} // namespace

QString externalChangePrompt(const QString& path, const QDateTime& lastWrite,
                             const QLocale& locale) {
    return changeNotice(path, lastWrite, locale) + QStringLiteral("Reload?");
}

QString changedBeforeSavePrompt(const QString& path, const QDateTime& lastWrite,
                                const QLocale& locale) {
    return changeNotice(path, lastWrite, locale) +
           QStringLiteral("Save over it? Its changes are lost then.");
}

QString replacedFilePrompt(const QString& path, const QString& linkTarget) {
    const QString what = linkTarget.isEmpty() ? QStringLiteral("another file")
                                              : QStringLiteral("a link to ") + linkTarget;
    return path + QStringLiteral(" is no longer the file that was opened: ") + what +
           QStringLiteral(" has taken its place.") + QStringLiteral("\r\n\r") +
           QStringLiteral("Save over it?");
}
