#pragma once

#include <QString>
#include <QStringList>

/// What the editor's command line asks for: files to open, or only its help or version.
struct EditorCommandLine {
    enum class Action { Open, Help, Version, Error };

    Action action = Action::Open;
    /// The files to open, in the order given.
    QStringList files;
    /// For Error, the one line that says what is wrong.
    QString error;

    /// Reads the arguments as the process got them, the program's name first. "--" ends the
    /// options, so that a file whose name begins with "-" can be given after it.
    static EditorCommandLine parse(const QStringList& arguments);

    static QString helpText();
    /// The version and the folder the editor takes its read-me and help file from.
    static QString versionText(const QString& programFolder);
};
