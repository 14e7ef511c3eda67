// The finder's name mask against a plain reference: a table matcher over the case-folded
// pattern (blanks at its end removed) and name, with a pattern ending in "." or ".*" also
// matching the names without a dot.

#include "FuzzSupport.h"

#include "findfiles/FileMask.h"

#include <vector>

namespace {

bool tableMatch(const QString& p, const QString& s) {
    // can[j]: the pattern so far matches the first j characters of the name.
    std::vector<char> can(size_t(s.size() + 1), 0);
    can[0] = 1;
    for (QChar pc : p) {
        std::vector<char> next(can.size(), 0);
        for (qsizetype j = 0; j <= s.size(); ++j) {
            if (pc == QLatin1Char('*')) {
                next[size_t(j)] = can[size_t(j)] || (j > 0 && next[size_t(j - 1)]);
            } else if (j > 0 && can[size_t(j - 1)] && (pc == QLatin1Char('?') || pc == s[j - 1])) {
                next[size_t(j)] = 1;
            }
        }
        can.swap(next);
    }
    return can[size_t(s.size())];
}

bool reference(QString pattern, const QString& name) {
    while (pattern.endsWith(QLatin1Char(' ')))
        pattern.chop(1);
    pattern = pattern.toCaseFolded();
    const QString folded = name.toCaseFolded();
    if (tableMatch(pattern, folded))
        return true;
    if (folded.contains(QLatin1Char('.')))
        return false;
    if (pattern.endsWith(QLatin1String(".*")))
        return tableMatch(pattern.chopped(2), folded);
    if (pattern.endsWith(QLatin1Char('.')))
        return tableMatch(pattern.chopped(1), folded);
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const QString pattern = in.text();
    const FileMask mask(pattern);
    for (int i = 0; i < 8 && !in.empty(); ++i) {
        const QString name = in.text();
        FUZZ_CHECK(mask.matches(name) == reference(pattern, name),
                   "the mask matches as the reference does");
    }
    return 0;
}
