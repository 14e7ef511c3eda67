/*
 * Prints a list of tree nodes as plain text lines, drawn with a QPainter on the default printer. A
 * missing printer, an empty list, a painter that does not start or a print file that is not
 * written each ends in an error message and false. The painter is ended before the file step,
 * since the output is complete only then.
 */
#include "views/ui/TreePrinter.h"

#include "platform/Prompts.h"
#include "platform/ui/PrintableArea.h"
#include "platform/ui/Printers.h"
#include "views/ui/PrintToFile.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace {

/// True when the title holds something besides blanks and control characters.
bool hasVisibleText(const QString& title) {
    for (QChar c : title)
        if (c.unicode() > ' ')
            return true;
    return false;
}

} // namespace

bool printTree(Printers& printers, Prompts& prompts, const QString& title,
               const QVector<TreePrintNode>& nodes) {
    QPrinter* printer = printers.defaultPrinter();
    if (!printer) {
        prompts.error(QStringLiteral("No default printer selected"));
        return false;
    }
    if (nodes.isEmpty()) {
        prompts.error(QStringLiteral("Nothing to print"));
        return false;
    }
    printer->setDocName(!hasVisibleText(title) ? QStringLiteral("Pelmar Editor") : title);
    keepTextInsidePrintable(*printer);
    PrintToFile toFile(*printer);
    QPainter painter;
    if (!painter.begin(printer)) {
        prompts.error(QStringLiteral("The printer could not be started"));
        return false;
    }
    const QRect page = painter.viewport();
    int y = 0;

    // Draws one line at y and starts a new page first when it would not fit: on a page 1000 high
    // with lines of 40, y 960 still fits and y 1000 breaks. The y > 0 test keeps a line taller
    // than the page from leaving a blank page before it.
    auto lineOut = [&](const QString& text, const QFont& font) {
        painter.setFont(font);
        const QFontMetrics fm(font, printer);
        if (y + fm.height() > page.height() && y > 0) {
            printer->newPage();
            y = 0;
        }
        painter.drawText(0, y + fm.ascent(), text);
        y += fm.height();
    };

    if (hasVisibleText(title)) {
        QFont titleFont(QStringLiteral("Arial"), 14, QFont::Bold);
        lineOut(title, titleFont);
        lineOut(QString(), titleFont);
    }
    QFont nodeFont(QStringLiteral("Courier New"), 10);
    nodeFont.setStyleHint(QFont::Monospace);
    for (const TreePrintNode& node : nodes)
        lineOut(QString(node.level * 2, QLatin1Char(' ')) + node.text, nodeFont);
    painter.end();
    if (const QString notWritten = toFile.finish(); !notWritten.isEmpty()) {
        prompts.error(notWritten);
        return false;
    }
    return true;
}
