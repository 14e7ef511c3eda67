#include "views/ui/PrintToFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryFile>

namespace {

constexpr qint64 kChunk = 1 << 20;

/// A PDF file ends in its end-of-file mark, followed by at most a line end.
bool endsWhole(QFile& pdf) {
    const qint64 size = pdf.size();
    if (size < 8 || !pdf.seek(size - 8))
        return false;
    return pdf.read(8).trimmed().endsWith("%%EOF");
}

/// Copies the whole of from to to, false with to's reason when a write or the read fails.
bool copyAll(QFile& from, QIODevice& to, QString& reason) {
    if (!from.seek(0)) {
        reason = from.errorString();
        return false;
    }
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(kChunk);
        if (chunk.isEmpty()) {
            reason = from.errorString();
            return false;
        }
        for (qsizetype done = 0; done < chunk.size();) {
            const qint64 n = to.write(chunk.constData() + done, chunk.size() - done);
            if (n <= 0) {
                reason = to.errorString();
                return false;
            }
            done += n;
        }
    }
    return true;
}

} // namespace

PrintToFile::PrintToFile(QPrinter& printer)
    : m_printer(printer), m_destination(printer.outputFileName()) {
    if (m_destination.isEmpty())
        return;
    m_temporary = std::make_unique<QTemporaryFile>(
        QDir(QDir::tempPath()).filePath(QStringLiteral("pelmar-print-XXXXXX")));
    // Without a temporary file the printer writes nowhere, and finish() says why.
    m_printer.setOutputFileName(m_temporary->open() ? m_temporary->fileName() : QString());
    if (m_temporary->isOpen())
        m_temporary->close();
}

PrintToFile::~PrintToFile() {
    if (!m_destination.isEmpty())
        m_printer.setOutputFileName(m_destination);
}

QString PrintToFile::finish() {
    if (m_destination.isEmpty())
        return QString();
    const QString reason = copyOut();
    if (reason.isEmpty())
        return QString();
    return QStringLiteral("Cannot print to %1: %2").arg(m_destination, reason);
}

QString PrintToFile::copyOut() {
    if (m_printer.outputFileName().isEmpty())
        return QStringLiteral("no temporary file could be made in %1: %2")
            .arg(QDir::tempPath(), m_temporary->errorString());
    QFile output(m_temporary->fileName());
    if (!output.open(QIODevice::ReadOnly))
        return output.errorString();
    if (m_printer.outputFormat() == QPrinter::PdfFormat && !endsWhole(output))
        return QStringLiteral("the printed output could not be written whole in %1")
            .arg(QDir::tempPath());
    QString reason;
    const QFileInfo target(m_destination);
    if (!target.exists() || target.isFile()) {
        // A failed write leaves the file that was there.
        QSaveFile file(m_destination);
        file.setDirectWriteFallback(true);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return file.errorString();
        if (!copyAll(output, file, reason)) {
            file.cancelWriting();
            return reason;
        }
        return file.commit() ? QString() : file.errorString();
    }
    // A device or a pipe is written as it stands.
    QFile file(m_destination);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (!copyAll(output, file, reason))
        return reason;
    return QString();
}
