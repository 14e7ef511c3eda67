#pragma once

#include "files/FileTime.h"
#include "files/TextFormat.h"

#include <QByteArray>
#include <QString>

#include <optional>

/// A document brought back from a kept copy: what a new tab needs to show it as it was.
struct RestoredDocument {
    /// The full path, or the caption of a new document ("untitled1").
    QString path;
    QString caption;
    bool untitled = false;
    /// What Save writes the document in.
    TextFormat format;
    std::optional<FileTime> recordedTime;
    /// Rich text: the text is the file's RTF; otherwise the editor's UTF-8 text.
    bool rich = false;
    QByteArray text;
};
