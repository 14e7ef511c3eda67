/*
 * Computes the print margins and proposes a PDF file name, both from their arguments alone.
 */
#include "platform/PrintLayout.h"

#include "platform/PathRules.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

qreal side(qreal chosen, qreal unprintable) {
    // The largest of the three wins: chosen 20 with an unprintable border of 30 gives max(20, 36,
    // 48) = 48 points.
    return std::max(
        {chosen, PrintLayout::kLeastMargin, unprintable + PrintLayout::kInsidePrintable});
}

} // namespace

QMarginsF PrintLayout::margins(const QMarginsF& chosen, const QMarginsF& unprintable) {
    return {side(chosen.left(), unprintable.left()), side(chosen.top(), unprintable.top()),
            side(chosen.right(), unprintable.right()), side(chosen.bottom(), unprintable.bottom())};
}

QString PrintLayout::pdfFor(const QString& documentPath, const QString& lastPdf,
                            const QString& home) {
    const QFileInfo document(documentPath);
    const bool untitled = PathRules::isUntitled(documentPath, Qt::CaseInsensitive);
    // Only the last extension is dropped: "part.v2.src" gives "part.v2". A name such as ".src" has
    // nothing before its dot, so the whole file name is used and the result is ".src.pdf".
    QString name = document.completeBaseName();
    if (name.isEmpty())
        name = document.fileName();
    QString folder = home;
    if (!lastPdf.isEmpty())
        folder = QFileInfo(lastPdf).absolutePath();
    else if (!untitled && document.isAbsolute())
        folder = document.absolutePath();
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}
