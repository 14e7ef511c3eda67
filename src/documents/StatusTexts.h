#pragma once

#include <QLocale>
#include <QString>

/// The texts of the status panels.
namespace StatusTexts {

/// Panel 0: "line:column", both from 1, thousands grouped with the locale's separator.
QString caret(qint64 line0, qint64 column0, const QLocale& locale = QLocale());
/// Panel 1: "No text selected", or the length grouped and ":Selected".
QString selection(qint64 length, const QLocale& locale = QLocale());

inline const QString modified() {
    return QStringLiteral("Modified");
}
inline QString insertKey(bool overwrite) {
    return overwrite ? QStringLiteral("OVR") : QStringLiteral("INS");
}
inline QString capsKey(bool on) {
    return on ? QStringLiteral("CAP") : QString();
}
inline QString numKey(bool on) {
    return on ? QStringLiteral("NUM") : QString();
}

} // namespace StatusTexts
