#pragma once

#include <QString>

#include <functional>

/// What a drop of an associated-files entry onto an editor does: open a file, show a
/// message, or nothing (both empty).
struct AssociatedDrop {
    QString openPath;
    QString message;
};

/// The entry's text loses one leading "$"; an existing file opens, a missing one with an
/// extension is named in the message, a heading (no extension) gives nothing.
AssociatedDrop associatedDrop(const QString& entryText,
                              const std::function<bool(const QString&)>& fileExists);

/// The message for a dropped associated file that does not exist.
QString missingDropMessage(const QString& path);
