#pragma once

class QPrinter;
class QString;
class QWidget;

/// Where printing goes: the default printer, or one chosen in the print dialog. Tests
/// install one that prints to a PDF file.
class Printers {
public:
    virtual ~Printers() = default;
    /// The default printer, or nullptr when none is set up.
    virtual QPrinter* defaultPrinter() = 0;
    /// Shows the print dialog over parent for printing the document at documentPath (its
    /// name is the job's, and a print to a PDF file proposes a file named after it); nullptr
    /// when the user cancels.
    virtual QPrinter* choosePrinter(QWidget* parent, const QString& documentPath) = 0;
    /// Shows the printer set-up dialog; its choices apply to later printing.
    virtual void setup(QWidget* parent) = 0;
};
