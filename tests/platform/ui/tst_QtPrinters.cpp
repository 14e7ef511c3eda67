#include "platform/ui/QtPrinters.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class tst_QtPrinters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aPdfIsProposedUnderTheDocumentsName();
};

// The dialog opens on a PDF named after the document in front: beside it at first, then in
// the folder the last PDF went to.
void tst_QtPrinters::aPdfIsProposedUnderTheDocumentsName() {
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("jobs/BRKT100.src"));
    const QString second = dir.filePath(QStringLiteral("other/Ölwanne.tap"));
    QtPrinters printers;
    QPrinter* printer = printers.printerFor(first);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer = printers.printerFor(first);
    QCOMPARE(printer->docName(), QStringLiteral("BRKT100.src"));
    QCOMPARE(printer->outputFileName(), dir.filePath(QStringLiteral("jobs/BRKT100.pdf")));

    // Not printed: the next document's PDF goes beside that document.
    QCOMPARE(printers.printerFor(second)->outputFileName(),
             dir.filePath(QStringLiteral("other/Ölwanne.pdf")));

    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    QVERIFY(printers.choosePrinter(nullptr, first));
    QCOMPARE(printer->outputFileName(), dir.filePath(QStringLiteral("jobs/BRKT100.pdf")));
    QCOMPARE(printers.printerFor(second)->outputFileName(),
             dir.filePath(QStringLiteral("jobs/Ölwanne.pdf")));
    QCOMPARE(printer->docName(), QStringLiteral("Ölwanne.tap"));
}

QTEST_MAIN(tst_QtPrinters)
#include "tst_QtPrinters.moc"
