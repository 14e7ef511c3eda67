/*
 * Keeps one QPrinter, made on first need and owned here, which the print dialog and the page setup
 * both change, so choices made in one carry over to the other. Callers only borrow the pointer.
 */
#include "platform/ui/QtPrinters.h"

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
    // The printer is reused while its name matches the system default; otherwise a new one
    // replaces it, which drops its settings and invalidates pointers returned earlier.
    if (!m_printer || m_printer->printerName() != info.printerName())
        m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    return m_printer.get();
}

QPrinter* QtPrinters::choosePrinter(QWidget* parent) {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(m_printer.get(), parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    m_printer->setCollateCopies(true);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return m_printer.get();
}

void QtPrinters::setup(QWidget* parent) {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPageSetupDialog dialog(m_printer.get(), parent);
    dialog.exec();
}
