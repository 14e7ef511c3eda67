/*
 * Prints an editor through a QsciPrinter set up like the printer chosen. Output to a file goes
 * first to a temporary file held by PrintToFile, and finish copies it to its destination once
 * printing has succeeded. The editor's print colour mode is changed for the job and put back on
 * success and failure alike.
 */
#include "views/ui/DocumentPrinter.h"

#include "documents/ui/ScintillaEditor.h"
#include "platform/ui/PrintableArea.h"
#include "views/ui/PrintToFile.h"

#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

bool printDocument(ScintillaEditor& editor, const QPrinter& chosen, const QString& title,
                   QString* error) {
    QsciPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(chosen.printerName());
    printer.setOutputFormat(chosen.outputFormat());
    printer.setOutputFileName(chosen.outputFileName());
    printer.setPageLayout(chosen.pageLayout());
    printer.setCopyCount(chosen.copyCount());
    printer.setCollateCopies(chosen.collateCopies());
    printer.setColorMode(chosen.colorMode());
    printer.setDuplex(chosen.duplex());
    keepTextInsidePrintable(printer);
    printer.setDocName(title);
    // The page range is not copied: the whole text prints.
    printer.setWrapMode(QsciScintilla::WrapWord);
    // Zero adds nothing to the editor's font sizes.
    printer.setMagnification(0);
    const long mode = editor.printColourMode();
    editor.setPrintColourMode(QsciScintillaBase::SC_PRINT_COLOURONWHITE);
    // Must come after the output file name is set and before printing, since it puts the temporary
    // file's name in its place.
    PrintToFile toFile(printer);
    const int done = printer.printRange(&editor);
    editor.setPrintColourMode(mode);
    if (done && printer.printerState() != QPrinter::Error) {
        // Empty also when no output file was chosen, as there is nothing to copy then.
        const QString notWritten = toFile.finish();
        if (notWritten.isEmpty())
            return true;
        if (error)
            *error = notWritten;
        return false;
    }
    if (error) {
        // The name is taken from chosen, because printer may now hold the temporary file's name.
        const QString name =
            chosen.outputFileName().isEmpty() ? chosen.printerName() : chosen.outputFileName();
        *error = QStringLiteral("The document could not be printed on ") + name +
                 QStringLiteral(": the printer could not take the job.");
    }
    return false;
}
