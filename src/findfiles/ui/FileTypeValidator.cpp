/*
 * Completes a missing "*." while the text is typed and moves the cursor along with what is
 * inserted: "src", ".src" and "*src" all become "*.src".
 */
#include "findfiles/ui/FileTypeValidator.h"

QValidator::State FileTypeValidator::validate(QString& input, int& pos) const {
    const QString prefix = QStringLiteral("*.");
    if (input == prefix)
        return Acceptable; // the names without an extension
    if (prefix.startsWith(input))
        return Intermediate; // "" or "*": on the way to the prefix
    if (!input.startsWith(prefix)) {
        const qsizetype kept = input.startsWith(QLatin1Char('*'))   ? 1
                               : input.startsWith(QLatin1Char('.')) ? 0
                                                                    : -1;
        if (kept == 1) {
            input.insert(1, QLatin1Char('.'));
            pos += pos >= 1 ? 1 : 0;
        } else if (kept == 0) {
            input.prepend(QLatin1Char('*'));
            ++pos;
        } else {
            input.prepend(prefix);
            pos += 2;
        }
    }
    // Measured after the completion: "html" has become "*.html", six characters, and is refused.
    return input.size() <= MaxLength ? Acceptable : Invalid;
}
