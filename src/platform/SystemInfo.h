#pragma once

#include <QLocale>
#include <QString>

/// What the about box tells of the machine.
namespace SystemInfo {
/// The total physical memory in kilobytes; 0 when it cannot be learnt.
qint64 physicalMemoryKb();
/// "Memory Available to Windows:" and the memory in kilobytes, grouped, and " KB".
QString memoryLine(qint64 kilobytes, const QLocale& locale = QLocale());
/// The operating system's name and version.
QString systemLine();
} // namespace SystemInfo
