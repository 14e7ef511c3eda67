#pragma once

#include <QMarginsF>
#include <QString>

/// Where a printed document's text goes on the page, and the file a print to PDF proposes.
namespace PrintLayout {

/// The least room, in points, between the text and the paper's edge.
inline constexpr qreal kLeastMargin = 36;
/// The least room, in points, between the text and the edge of what the printer can print.
inline constexpr qreal kInsidePrintable = 18;

/// The margins the text is printed within, in points: those chosen where they are wider,
/// otherwise kLeastMargin from the paper's edge and kInsidePrintable inside the printer's
/// unprintable border, whichever is more, on each side.
QMarginsF margins(const QMarginsF& chosen, const QMarginsF& unprintable);

/// The PDF file proposed for printing documentPath: the document's name with ".pdf" in
/// place of its extension, in the folder of the last PDF printed (lastPdf), else in the
/// document's folder; a new document, which has no folder, goes to home.
QString pdfFor(const QString& documentPath, const QString& lastPdf, const QString& home);

} // namespace PrintLayout
