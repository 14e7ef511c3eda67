#pragma once

#include "files/RtfDocument.h"

#include <QByteArray>

/// Writes text and its formatting runs as Rich Text Format (version 1) that RtfReader reads
/// back to the same text and runs.
///
/// Each line break ("\r\n", or a lone "\r" or "\n") becomes \par; characters outside ASCII
/// are written as \'hh where Windows-1252 has them and as \uN otherwise. Runs are taken in
/// order of their start; text no run covers gets the default format.
class RtfWriter {
public:
    static QByteArray write(const RtfDocument& document);
};
