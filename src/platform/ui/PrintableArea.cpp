/*
 * Re-lays a printer's page in points so that text keeps to margins worked out from the current
 * ones and the printer's minimum.
 */
#include "platform/ui/PrintableArea.h"

#include "platform/PrintLayout.h"

#include <QPageLayout>
#include <QPrinter>

void keepTextInsidePrintable(QPrinter& printer) {
    printer.setFullPage(false);
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Point);
    layout.setMode(QPageLayout::StandardMode);
    layout.setMargins(PrintLayout::margins(layout.margins(), layout.minimumMargins()));
    printer.setPageLayout(layout);
}
