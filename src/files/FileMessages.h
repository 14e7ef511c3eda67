#pragma once

#include <QString>

/// The texts of the messages about reading and writing a file, naming it and the reason.
namespace FileMessages {

inline QString openError(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason);
}

inline QString readError(const QString& path, const QString& reason) {
    return QStringLiteral("Error reading file \"%1\". %2").arg(path, reason);
}

inline QString createError(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason);
}

inline QString writeError(const QString& path, const QString& reason) {
    return QStringLiteral("Error writing file \"%1\". %2").arg(path, reason);
}

} // namespace FileMessages
