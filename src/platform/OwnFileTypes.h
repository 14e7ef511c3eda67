#pragma once

#include <QString>
#include <QStringList>

/// The file types this program is registered for (packaging/pelmar-editor-mime.xml and the
/// desktop entry's MimeType), resolved through the shared MIME database.
class OwnFileTypes {
public:
    /// The MIME type names, as the definitions and the desktop entry give them.
    static QStringList names();
    /// True when the shared MIME database takes the file for one of our types (or a type
    /// derived from one).
    static bool isOwn(const QString& path);
    /// Lets the MIME database read the definitions that a program kept in its folder (the build
    /// tree: FOLDER/mime/packages/) or installed under a prefix (FOLDER/../share/mime/packages/)
    /// ships, when that data folder is not among the desktop's already. Call before the
    /// database is first used. Returns the data folder added, or an empty text.
    static QString readDefinitionsBeside(const QString& programFolder);
};
