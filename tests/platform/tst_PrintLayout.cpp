/*
 * Checks the two calculations behind a printout: the page margins in points and the path a PDF is
 * saved under. Each _data slot fills a table, and QtTest runs the slot of the same name without
 * the suffix once per row, which fetches the columns by name. Both functions get plain values, so
 * the rows set up no printer and create no file.
 */
#include "platform/PrintLayout.h"

#include <QtTest>

class tst_PrintLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void marginsKeepTheTextInsideThePrintable_data();
    void marginsKeepTheTextInsideThePrintable();
    void pdfIsNamedAfterTheDocument_data();
    void pdfIsNamedAfterTheDocument();
};

// The expected values follow one rule for each side: the largest of the chosen margin, 36, and the
// unprintable width plus 18.
void tst_PrintLayout::marginsKeepTheTextInsideThePrintable_data() {
    QTest::addColumn<QMarginsF>("chosen");
    QTest::addColumn<QMarginsF>("unprintable");
    QTest::addColumn<QMarginsF>("expected");
    // Points: 36 is half an inch from the paper's edge, 18 a quarter inch.
    QTest::newRow("a PDF's own narrow margins")
        << QMarginsF(10, 10, 10, 10) << QMarginsF() << QMarginsF(36, 36, 36, 36);
    QTest::newRow("no margins at all") << QMarginsF() << QMarginsF() << QMarginsF(36, 36, 36, 36);
    QTest::newRow("wider margins chosen are kept")
        << QMarginsF(72, 50, 90, 40) << QMarginsF(12, 12, 12, 12) << QMarginsF(72, 50, 90, 40);
    // Left is max(10, 36, 25 + 18) = 43, top is 30 + 18 = 48 and bottom is 40 + 18 = 58, all above
    // the floor of 36.
    QTest::newRow("a printer that cannot print near the edge")
        << QMarginsF(10, 10, 10, 10) << QMarginsF(25, 30, 25, 40) << QMarginsF(43, 48, 43, 58);
    // QMarginsF takes left, top, right, bottom. Left keeps the chosen 60, top becomes 20 + 18 =
    // 38, right rises to 36, and bottom becomes 30 + 18 = 48 because the chosen 40 is less than
    // that.
    QTest::newRow("each side on its own")
        << QMarginsF(60, 0, 20, 40) << QMarginsF(0, 20, 0, 30) << QMarginsF(60, 38, 36, 48);
}

void tst_PrintLayout::marginsKeepTheTextInsideThePrintable() {
    QFETCH(QMarginsF, chosen);
    QFETCH(QMarginsF, unprintable);
    QFETCH(QMarginsF, expected);
    QCOMPARE(PrintLayout::margins(chosen, unprintable), expected);
}

void tst_PrintLayout::pdfIsNamedAfterTheDocument_data() {
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("lastPdf");
    QTest::addColumn<QString>("expected");
    QTest::newRow("beside the document") << "/jobs/BRKT100.src"
                                         << ""
                                         << "/jobs/BRKT100.pdf";
    QTest::newRow("in the folder printed to last") << "/jobs/BRKT100.tap"
                                                   << "/home/jo/out/other.pdf"
                                                   << "/home/jo/out/BRKT100.pdf";
    // Cutting at the first dot would give part.pdf, and two versions of one part would then share
    // a PDF.
    QTest::newRow("only the last extension goes") << "/jobs/part.v2.tap"
                                                  << ""
                                                  << "/jobs/part.v2.pdf";
    QTest::newRow("a name without extension") << "/jobs/README"
                                              << ""
                                              << "/jobs/README.pdf";
    QTest::newRow("a name beyond ASCII") << "/Aufträge/Ölwanne Ø40.src"
                                         << ""
                                         << "/Aufträge/Ölwanne Ø40.pdf";
    // The name has no folder of its own, so the home folder passed as the third argument is used.
    QTest::newRow("a new document goes home") << "untitled3"
                                              << ""
                                              << "/home/jo/untitled3.pdf";
    // The folder of the last PDF goes before the home folder here, just as it goes before the
    // document's own folder in the row for /home above.
    QTest::newRow("a new document after a print") << "untitled3"
                                                  << "/tmp/x.pdf"
                                                  << "/tmp/untitled3.pdf";
}

void tst_PrintLayout::pdfIsNamedAfterTheDocument() {
    QFETCH(QString, document);
    QFETCH(QString, lastPdf);
    QFETCH(QString, expected);
    QCOMPARE(PrintLayout::pdfFor(document, lastPdf, QStringLiteral("/home/jo")), expected);
}

QTEST_APPLESS_MAIN(tst_PrintLayout)
#include "tst_PrintLayout.moc"
