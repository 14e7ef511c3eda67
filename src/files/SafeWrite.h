#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

class QSaveFile;

/// Writing a document's file so that neither a failure nor an interruption damages it.
///
/// The new content normally goes to a temporary file beside the old one, which takes the old
/// one's place only when everything was written (its permissions are kept). The file is
/// written in place instead when it has more than one hard link (a replacement would leave
/// the other links with the old text) or when its folder cannot take a temporary file. An
/// in-place write first keeps a whole copy of the old content (beside the file, or in
/// recoveryFolder() when the file's folder cannot be written), checks the free space for the
/// new bytes, and puts the copy back when the write fails. While it runs, a journal entry in
/// recoveryFolder() names the file and its copy, so that recoverInterrupted() at the next start
/// puts back the old content of a write that was cut off.
class SafeWrite {
public:
    /// Writes head and then body as the whole new content of the file at path (a symbolic
    /// link is followed). Empty on success; otherwise the reason, naming the path, and the
    /// file holds its old content.
    static QString write(const QString& path, QByteArrayView head, QByteArrayView body);

    /// Writes all of bytes, going on after a short write so that the system reports why it
    /// stopped (file.errorString()). False when it stopped.
    static bool writeAll(QSaveFile& file, QByteArrayView bytes);

    /// "$XDG_STATE_HOME/Pelmar Editor/recovery" ("~/.local/state" when the variable is unset).
    static QString recoveryFolder();

    /// Finishes what interrupted in-place writes left behind: a file whose new content was
    /// written whole keeps it, any other gets its old content back. One line for the user per
    /// file that was put back or could not be.
    static QStringList recoverInterrupted();
};
