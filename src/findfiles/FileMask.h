#pragma once

#include <QString>

/// A name pattern of the finder: "*" stands for any run of characters, "?" for any one,
/// letter case does not matter and blanks at the end take no part. As on the desktop the
/// programs come from, a pattern ending in "." or ".*" also matches names without a dot
/// ("*.*" is every name, "*." the names without an extension).
class FileMask {
public:
    explicit FileMask(const QString& pattern = QStringLiteral("*"));

    bool matches(const QString& name) const;
    QString pattern() const { return m_pattern; }

private:
    static bool wildcardMatch(const QChar* p, qsizetype pn, const QChar* s, qsizetype sn);

    QString m_pattern;        ///< case-folded, trailing blanks removed
    QString m_withoutDotTail; ///< the pattern less its "." or ".*" tail, or empty
    bool m_hasDotTail = false;
};
