/*
 * Keeps one QPrinter behind the default printer, the print dialog and the set-up dialog, so that
 * choices made in one carry over to the next. It is created on first need and replaced when the
 * system's default printer has another name. The returned pointers stay owned by this object.
 */
#include "platform/ui/QtPrinters.h"

#include "platform/PrintLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

QtPrinters::QtPrinters() = default;
QtPrinters::~QtPrinters() = default;

QPrinter* QtPrinters::defaultPrinter() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    // A printer that already bears the default's name is reused with its settings; one with
    // another name is destroyed here, and pointers handed out for it dangle.
    if (!m_printer || m_printer->printerName() != info.printerName())
        m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    return m_printer.get();
}

QPrinter* QtPrinters::printerFor(const QString& documentPath) {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setDocName(QFileInfo(documentPath).fileName());
    // A printer of the system is left as it is: the dialog names a file after the job when
    // the user switches to printing into one.
    if (m_printer->outputFormat() == QPrinter::PdfFormat)
        m_printer->setOutputFileName(
            PrintLayout::pdfFor(documentPath, m_lastPdf, QDir::homePath()));
    return m_printer.get();
}

QPrinter* QtPrinters::choosePrinter(QWidget* parent, const QString& documentPath) {
    printerFor(documentPath);
    QPrintDialog dialog(m_printer.get(), parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    m_printer->setCollateCopies(true);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // Read after acceptance, because the user can change the file in the dialog; a cancel leaves
    // the last PDF as it was.
    if (m_printer->outputFormat() == QPrinter::PdfFormat)
        m_lastPdf = m_printer->outputFileName();
    return m_printer.get();
}

void QtPrinters::setup(QWidget* parent) {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPageSetupDialog dialog(m_printer.get(), parent);
    dialog.exec();
}
