#pragma once

#include <QDateTime>
#include <QString>

/// One entry as its folder's listing gave it: what the finder reports with a found file.
struct FoundFileInfo {
    QString name;
    QByteArray native; ///< the name as the file system gave it, where the listing has it
    qint64 size = 0;
    bool isDirectory = false;
    bool isHidden = false;
    bool isSymLink = false;
    QDateTime lastModified;
};
