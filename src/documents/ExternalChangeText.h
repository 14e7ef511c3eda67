#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

/// The question asked when another program has changed an open file: the path, the notice,
/// and the local date and time of the change to the even second (the time left out when it
/// is exactly midnight), in the locale's short date and long time (without the time zone).
QString externalChangePrompt(const QString& path, const QDateTime& lastWrite,
                             const QLocale& locale = QLocale());

/// The question asked before a save when another program has changed the file since it was
/// read or saved: the path, the notice and the time as externalChangePrompt gives them, and
/// whether to save over it.
QString changedBeforeSavePrompt(const QString& path, const QDateTime& lastWrite,
                                const QLocale& locale = QLocale());

/// The question asked before a save when the path no longer names the file that was opened:
/// another file, or a symbolic link (to linkTarget), has taken its place.
QString replacedFilePrompt(const QString& path, const QString& linkTarget);
