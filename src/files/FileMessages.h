#pragma once

#include "platform/NativeName.h"

#include <QString>

/// The texts of the messages about reading and writing a file, naming it and the reason (a
/// byte of the name that is not UTF-8 shown as "\xFF").
namespace FileMessages {

inline QString openError(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot open file \"%1\". %2").arg(NativeName::shown(path), reason);
}

inline QString readError(const QString& path, const QString& reason) {
    return QStringLiteral("Error reading file \"%1\". %2").arg(NativeName::shown(path), reason);
}

inline QString createError(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot create file \"%1\". %2").arg(NativeName::shown(path), reason);
}

inline QString writeError(const QString& path, const QString& reason) {
    return QStringLiteral("Error writing file \"%1\". %2").arg(NativeName::shown(path), reason);
}

} // namespace FileMessages
