#pragma once

#include "platform/ui/Printers.h"

#include <QPrinter>
#include <QProcess>
#include <QString>

#include <memory>

/// Printers for tests: every print goes to a PDF file; hasDefault = false stands for a
/// machine without a default printer, cancelDialog for a print dialog the user cancels.
class PdfPrinters : public Printers {
public:
    explicit PdfPrinters(QString pdfPath) : m_path(std::move(pdfPath)) {}

    bool hasDefault = true;
    bool cancelDialog = false;
    int setupCalls = 0;
    int fromPage = 0; ///< a page range chosen in the dialog (0: all pages)
    int toPage = 0;

    QPrinter* defaultPrinter() override { return hasDefault ? printer() : nullptr; }
    QPrinter* choosePrinter(QWidget*) override { return cancelDialog ? nullptr : printer(); }
    void setup(QWidget*) override { ++setupCalls; }

    QString path() const { return m_path; }
    void setPath(const QString& path) { m_path = path; }

    /// The printed text as pdftotext reads it (pages separated by form feeds).
    QString printedText() const {
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), m_path, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    /// A field of the PDF's information dictionary as pdfinfo reads it.
    QString info(const QString& field) const {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {m_path});
        p.waitForFinished(30000);
        for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
            if (line.startsWith(field + u':'))
                return line.mid(field.size() + 1).trimmed();
        return {};
    }

private:
    QPrinter* printer() {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(m_path);
        if (fromPage > 0) {
            m_printer->setPrintRange(QPrinter::PageRange);
            m_printer->setFromTo(fromPage, toPage);
        }
        return m_printer.get();
    }
    QString m_path;
    std::unique_ptr<QPrinter> m_printer;
};
