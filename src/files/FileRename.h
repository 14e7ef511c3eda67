#pragma once

#include <QString>

/// Gives a file a new name in its own folder. It never replaces another file: a name that
/// exists already, an empty name, "." or "..", or one holding a path separator is refused, as
/// is a path without a folder (a new document). True when the file now has the new name.
bool renameInFolder(const QString& folder, const QString& oldName, const QString& newName);
