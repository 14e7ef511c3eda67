/*
 * Matches names against a wildcard pattern: the constructor trims and case-folds the pattern and
 * stores a second one without its dot tail, and matches tries the second only where the first
 * fails.
 */
#include "findfiles/FileMask.h"

FileMask::FileMask(const QString& pattern) {
    qsizetype n = pattern.size();
    while (n > 0 && pattern.at(n - 1) == QLatin1Char(' '))
        --n;
    m_pattern = pattern.left(n).toCaseFolded();
    if (m_pattern.endsWith(QLatin1String(".*"))) {
        m_withoutDotTail = m_pattern.chopped(2);
        m_hasDotTail = true;
    } else if (m_pattern.endsWith(QLatin1Char('.'))) {
        m_withoutDotTail = m_pattern.chopped(1);
        m_hasDotTail = true;
    }
}

bool FileMask::matches(const QString& name) const {
    const QString folded = name.toCaseFolded();
    if (wildcardMatch(m_pattern.constData(), m_pattern.size(), folded.constData(), folded.size()))
        return true;
    // Names with a dot are kept out here, or "*." would, as "*", match "a.txt".
    return m_hasDotTail && !folded.contains(QLatin1Char('.')) &&
           wildcardMatch(m_withoutDotTail.constData(), m_withoutDotTail.size(), folded.constData(),
                         folded.size());
}

// Iterative matcher with one back-track point per star: linear in practice, never exponential.
bool FileMask::wildcardMatch(const QChar* p, qsizetype pn, const QChar* s, qsizetype sn) {
    qsizetype pi = 0, si = 0, starP = -1, starS = 0;
    while (si < sn) {
        if (pi < pn &&
            (p[pi] == QLatin1Char('?') || (p[pi] != QLatin1Char('*') && p[pi] == s[si]))) {
            ++pi;
            ++si;
        } else if (pi < pn && p[pi] == QLatin1Char('*')) {
            starP = pi++;
            starS = si;
        } else if (starP >= 0) {
            // Lets the latest star take one more character and retries: "a*bc" on "abbc" fails at
            // the second b, moves starS from 1 to 2 and then matches.
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < pn && p[pi] == QLatin1Char('*'))
        ++pi;
    return pi == pn;
}
