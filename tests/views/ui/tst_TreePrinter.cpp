/*
 * Runs printTree against a printer set that writes to a PDF in a temporary folder and prompts that
 * collect error texts. Successful prints are judged by reading the text back from the printers and
 * splitting it into lines or pages; failed ones by a false result and the collected errors. Each
 * test builds its own folder, printers and prompts, so no output or message carries over to the
 * next.
 */
#include "views/ui/TreePrinter.h"

#include "support/PdfPrinters.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

class tst_TreePrinter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void printsTitleAndIndentedNodes() {
        QTemporaryDir dir;
        PdfPrinters printers(dir.filePath(QStringLiteral("out.pdf")));
        ScriptedPrompts prompts;
        QVERIFY(printTree(printers, prompts, QStringLiteral("Circles"),
                          {{QStringLiteral("12    C1,10,20"), 0}, {QStringLiteral("child"), 1}}));
        QVERIFY(prompts.errors.isEmpty());
        const QStringList lines = printers.printedText().split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0).trimmed(), QStringLiteral("Circles"));
        // An empty line separates the title from the nodes, so the first node is at index 2.
        QVERIFY(lines.value(1).trimmed().isEmpty());
        QVERIFY(lines.value(2).contains(QStringLiteral("12    C1,10,20")));
        QVERIFY(lines.value(3).contains(QStringLiteral("child")));
    }

    void blankTitleStartsWithTheFirstNode() {
        QTemporaryDir dir;
        PdfPrinters printers(dir.filePath(QStringLiteral("out.pdf")));
        ScriptedPrompts prompts;
        // A title of spaces counts as none: neither it nor the separating line is printed, which
        // puts the node at index 0.
        QVERIFY(printTree(printers, prompts, QStringLiteral("   "), {{QStringLiteral("only"), 0}}));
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
        QVERIFY(printTree(printers, prompts, QStringLiteral("Long"), nodes));
        const QString text = printers.printedText();
        // Form feeds mark the page breaks in the text; looking for the last node as well shows
        // that the tail is not dropped.
        QVERIFY(text.count(QLatin1Char('\f')) >= 2);
        QVERIFY(text.contains(QStringLiteral("line 200")));
    }

    void failuresGoToTheErrorBox() {
        QTemporaryDir dir;
        PdfPrinters printers(dir.filePath(QStringLiteral("out.pdf")));
        ScriptedPrompts prompts;
        QVERIFY(!printTree(printers, prompts, QStringLiteral("t"), {}));
        printers.hasDefault = false;
        // This list has a node, so only the missing default printer can make the call fail. Both
        // messages stay in prompts, in call order.
        QVERIFY(!printTree(printers, prompts, QStringLiteral("t"), {{QStringLiteral("x"), 0}}));
        QCOMPARE(prompts.errors, QStringList({QStringLiteral("Nothing to print"),
                                              QStringLiteral("No default printer selected")}));
    }

    // A list printed to a file that cannot be written says so; the file a print replaces
    // is whole afterwards, and nothing else is left beside it.
    void aFileThatCannotBeWrittenIsTold_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("reason");
        // On Linux this device can be opened, but writes to it fail for lack of space.
        QTest::newRow("a full device") << u"/dev/full"_qs << u"No space left on device"_qs;
        QTest::newRow("a folder") << u"folder"_qs << u"Is a directory"_qs;
    }
    void aFileThatCannotBeWrittenIsTold() {
        QFETCH(QString, output);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        // The device path is absolute and used as it stands; "folder" becomes the directory just
        // made inside the temporary one.
        const QString target = output.startsWith(u'/') ? output : dir.filePath(output);
        PdfPrinters printers(target);
        ScriptedPrompts prompts;
        QVERIFY(!printTree(printers, prompts, QStringLiteral("t"), {{QStringLiteral("x"), 0}}));
        // QCOMPARE leaves the test on a mismatch, so errors[0] below is not read from an empty
        // list.
        QCOMPARE(prompts.errors.size(), 1);
        QVERIFY2(prompts.errors[0].startsWith(QStringLiteral("Cannot print to ") + target),
                 qPrintable(prompts.errors[0]));
        QVERIFY2(prompts.errors[0].contains(reason), qPrintable(prompts.errors[0]));
    }
    void aPrintReplacesTheFileWhole() {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("out.pdf"));
        PdfPrinters printers(target);
        ScriptedPrompts prompts;
        QVERIFY(printTree(printers, prompts, QStringLiteral("First"), {{QStringLiteral("a"), 0}}));
        QVERIFY(printTree(printers, prompts, QStringLiteral("Second"), {{QStringLiteral("b"), 0}}));
        QVERIFY(prompts.errors.isEmpty());
        QVERIFY(printers.printedText().startsWith(QStringLiteral("Second")));
        // Hidden files are listed too, so a leftover temporary file with a leading dot would also
        // fail the comparison.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList(QStringLiteral("out.pdf")));
    }
};

QTEST_MAIN(tst_TreePrinter)
#include "tst_TreePrinter.moc"
