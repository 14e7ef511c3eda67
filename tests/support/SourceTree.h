#pragma once

// The source tree's own files, for a test that declares the need "source" in
// tests/CMakeLists.txt (which compiles the tree's path in as PELMAR_SOURCE_DIR).
#ifndef PELMAR_SOURCE_DIR
#error "This test reads the source tree: declare its need \"source\" in tests/CMakeLists.txt"
#endif

#include <QByteArray>
#include <QString>

/// The path of a file of the source tree, given from the tree's root ("resources/readme.txt").
inline QString sourceFile(const QString& rel) {
    return QStringLiteral(PELMAR_SOURCE_DIR "/") + rel;
}

/// What a test says when a file of the source tree it reads is not there.
inline QByteArray missingSourceFile(const QString& path) {
    return "the source tree's file " + path.toUtf8() +
           " is not there (PELMAR_SOURCE_DIR is " PELMAR_SOURCE_DIR ")";
}
