#pragma once

#include <QString>

#include <memory>

class QPrinter;
class QTemporaryFile;

/// A print job whose printer writes to a file goes to a temporary file first, and is copied to
/// the file chosen once it is done, every write checked: the print engine itself says nothing
/// when its output cannot be written (a full disk, /dev/full, a missing folder). A printer
/// that writes to no file is left as it is.
class PrintToFile {
public:
    /// Points the printer at the temporary file while the guard lives.
    explicit PrintToFile(QPrinter& printer);
    ~PrintToFile();
    PrintToFile(const PrintToFile&) = delete;
    PrintToFile& operator=(const PrintToFile&) = delete;

    /// After the job has ended: puts the output in the file chosen. Empty when it is there (or
    /// when nothing goes to a file); otherwise "Cannot print to FILE: reason".
    QString finish();

private:
    QString copyOut();

    QPrinter& m_printer;
    QString m_destination;
    std::unique_ptr<QTemporaryFile> m_temporary;
};
