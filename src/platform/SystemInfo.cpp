#include "platform/SystemInfo.h"

#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

qint64 SystemInfo::physicalMemoryKb() {
#ifdef Q_OS_UNIX
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        return qint64(pages) * (pageSize / 1024);
#endif
    return 0;
}

QString SystemInfo::memoryLine(qint64 kilobytes, const QLocale& locale) {
    QLocale grouped = locale;
    grouped.setNumberOptions(grouped.numberOptions() & ~QLocale::OmitGroupSeparator);
    return QStringLiteral("Memory Available to Windows: ") + grouped.toString(kilobytes) +
           QStringLiteral(" KB");
}

QString SystemInfo::systemLine() {
    // The system's own name and version: the home platform's format names only its own
    // families and would print made-up numbers elsewhere.
    return QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() +
           QLatin1Char(' ') + QSysInfo::kernelVersion() + QLatin1Char(')');
}
