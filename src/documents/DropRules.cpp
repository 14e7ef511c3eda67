/*
 * Works out the result of dropping a list entry and leaves the check for the file to the caller's
 * fileExists.
 */
#include "documents/DropRules.h"

#include "platform/PathRules.h"

AssociatedDrop associatedDrop(const QString& entryText,
                              const std::function<bool(const QString&)>& fileExists) {
    const QString path = entryText.startsWith(QLatin1Char('$')) ? entryText.mid(1) : entryText;
    if (!path.isEmpty() && fileExists(path))
        return {path, {}};
    // The extension is looked for in the entry as given, while the message names the stripped
    // path.
    if (PathRules::hasExtension(entryText))
        return {{}, missingDropMessage(path)};
    return {};
}

QString missingDropMessage(const QString& path) {
    return QStringLiteral("The file ") + QLatin1Char('\r') + path + QLatin1Char('\r') +
           QStringLiteral("\t\t") + QStringLiteral(" does not exist");
}
