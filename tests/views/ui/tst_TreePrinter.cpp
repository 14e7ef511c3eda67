/*
 * Prints small trees through PrintTree() to a PDF in a temporary folder and reads the text back to
 * check layout, paging and failures. The printer and the prompts are local to each test, so errors
 * recorded in one cannot show up in another.
 */
#include "views/ui/TreePrinter.h"

#include "support/PdfPrinters.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

class TreePrinterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void printsTitleAndIndentedNodes() {
        QTemporaryDir dir;
        // The PDF lives inside dir, so dir is declared first and is destroyed last.
        PdfPrinters printers(dir.filePath(QStringLiteral("out.pdf")));
        ScriptedPrompts prompts;
        QVERIFY(PrintTree(printers, prompts, QStringLiteral("Circles"),
                          {{QStringLiteral("12    C1,10,20"), 0}, {QStringLiteral("child"), 1}}));
        QVERIFY(prompts.errors.isEmpty());
        const QStringList lines = printers.printedText().split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0).trimmed(), QStringLiteral("Circles"));
        QVERIFY(lines.value(1).trimmed().isEmpty());
        QVERIFY(lines.value(2).contains(QStringLiteral("12    C1,10,20")));
        QVERIFY(lines.value(3).contains(QStringLiteral("child")));
    }

    void blankTitleStartsWithTheFirstNode() {
        QTemporaryDir dir;
        PdfPrinters printers(dir.filePath(QStringLiteral("out.pdf")));
        ScriptedPrompts prompts;
        QVERIFY(PrintTree(printers, prompts, QStringLiteral("   "), {{QStringLiteral("only"), 0}}));
        QCOMPARE(printers.printedText().split(QLatin1Char('\n')).value(0).trimmed(),
                 QStringLiteral("only"));
    }

    void manyNodesRunOntoFurtherPages() {
        QTemporaryDir dir;
        PdfPrinters printers(dir.filePath(QStringLiteral("out.pdf")));
        ScriptedPrompts prompts;
        QVector<TreePrintNode> nodes;
        for (int i = 1; i <= 200; ++i)
            nodes.append({QStringLiteral("line %1").arg(i), 0});
        QVERIFY(PrintTree(printers, prompts, QStringLiteral("Long"), nodes));
        const QString text = printers.printedText();
        // Form feeds mark the page breaks. Finding the last node as well shows that the text was
        // not cut off after the first page.
        QVERIFY(text.count(QLatin1Char('\f')) >= 2);
        QVERIFY(text.contains(QStringLiteral("line 200")));
    }

    void failuresGoToTheErrorBox() {
        QTemporaryDir dir;
        PdfPrinters printers(dir.filePath(QStringLiteral("out.pdf")));
        ScriptedPrompts prompts;
        // A title alone is not enough to print. This call fails for want of nodes while a default
        // printer is still present, and the next fails for want of a printer although it has a
        // node. Each adds one error, in that order.
        QVERIFY(!PrintTree(printers, prompts, QStringLiteral("t"), {}));
        printers.hasDefault = false;
        QVERIFY(!PrintTree(printers, prompts, QStringLiteral("t"), {{QStringLiteral("x"), 0}}));
        QCOMPARE(prompts.errors, QStringList({QStringLiteral("Nothing to print"),
                                              QStringLiteral("No default printer selected")}));
    }
};

QTEST_MAIN(TreePrinterTest)
#include "tst_TreePrinter.moc"
