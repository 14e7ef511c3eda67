#pragma once

#include "platform/ui/Printers.h"

#include <QPrinter>
#include <QProcess>
#include <QString>

#include <QRectF>
#include <QRegularExpression>

#include <memory>
#include <optional>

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
    std::optional<QMarginsF> margins; ///< margins chosen in the page set-up, in points

    QPrinter* defaultPrinter() override { return hasDefault ? printer() : nullptr; }
    QString lastDocument; ///< the document the print dialog was last opened for
    QPrinter* choosePrinter(QWidget*, const QString& documentPath) override {
        lastDocument = documentPath;
        return cancelDialog ? nullptr : printer();
    }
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

    /// The printed words with their boxes in points, as pdftotext -bbox gives them, and the
    /// size of the first page.
    struct Word {
        QString text;
        QRectF box;
    };
    QList<Word> printedWords(QSizeF* page = nullptr) const {
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-bbox"), m_path, QStringLiteral("-")});
        p.waitForFinished(30000);
        const QString html = QString::fromUtf8(p.readAllStandardOutput());
        static const QRegularExpression pageSize(
            QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
        if (const auto m = pageSize.match(html); m.hasMatch() && page)
            *page = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
        static const QRegularExpression word(
            QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                           "yMax=\"([0-9.]+)\">([^<]*)</word>"));
        QList<Word> words;
        for (auto it = word.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            words.append({m.captured(5),
                          QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                 QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
        }
        return words;
    }

private:
    QPrinter* printer() {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(m_path);
        if (margins)
            m_printer->setPageMargins(*margins, QPageLayout::Point);
        if (fromPage > 0) {
            m_printer->setPrintRange(QPrinter::PageRange);
            m_printer->setFromTo(fromPage, toPage);
        }
        return m_printer.get();
    }
    QString m_path;
    std::unique_ptr<QPrinter> m_printer;
};
