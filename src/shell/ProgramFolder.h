#pragma once

#include <QString>

/// The folder of the program's own files, readme.txt and the help file.
namespace ProgramFolder {

/// The executable's own folder when readme.txt lies beside it (a build tree, or a program
/// kept in one folder); otherwise the data folder the install lays out beside the binaries'
/// folder (bin/../share/pelmar-editor), when it exists; otherwise the executable's folder.
QString locate(const QString& executableFolder);

} // namespace ProgramFolder
