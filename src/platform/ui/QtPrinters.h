#pragma once

#include "platform/ui/Printers.h"

#include <QString>

#include <memory>

/// The desktop's printers: the default one from the system, others through the print dialog.
class QtPrinters : public Printers {
public:
    QtPrinters();
    ~QtPrinters() override;
    QPrinter* defaultPrinter() override;
    QPrinter* choosePrinter(QWidget* parent, const QString& documentPath) override;
    void setup(QWidget* parent) override;

    /// The printer the print dialog opens with for documentPath: the job named after the
    /// document and, when it prints to a PDF file, that file proposed as PrintLayout::pdfFor
    /// names it (in the folder of the PDF printed to last).
    QPrinter* printerFor(const QString& documentPath);

private:
    std::unique_ptr<QPrinter> m_printer;
    /// The PDF file the user printed to last (empty before the first).
    QString m_lastPdf;
};
