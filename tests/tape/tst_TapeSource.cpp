/*
 * Checks two decisions of TapeSource: whether a text reads as G-code, and which tape is drawn for
 * a given document. The first runs as a table of texts with a yes or no. The second writes a few
 * files to a temporary tree, because the answer depends on what lies beside the document as well
 * as on its name and text.
 */
#include "support/TempTree.h"
#include "tape/TapeSource.h"

#include <QTest>

class tst_TapeSource : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void holdsGcode_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("gcode");
        QTest::newRow("tape") << QByteArray("%\r\nO1000 (PART)\r\nN10 G90 G21\r\nN20 G0 X10 Y5\r\n"
                                            "N30 G1 Z-2 F100\r\nM30\r\n%\r\n")
                              << true;
        // Lower case, a blank between letter and number, and a block of a lone coordinate (x5)
        // must not count against a tape.
        QTest::newRow("lower-case-blanks-no-numbers")
            << QByteArray("g0 x 1.5 y-2\ng1 z -1 f 200\nx5\n") << true;
        QTest::newRow("comments-and-blank-lines-between")
            << QByteArray("(HEAD)\n\n; note\nG0X0Y0\n\nG1X5\nG1Y5\n") << true;
        // Well-formed words on every line are not enough: without a motion the text has nothing to
        // draw.
        QTest::newRow("words-but-no-motion") << QByteArray("M3 S1000\nM5\nM30\n") << false;
        QTest::newRow("compac-program")
            << QByteArray("INIT,MILL,INCH\nBASE,XA,YA\nTOOL,1,DIA,.5\nFEED,20\nMOVE,X1,Y2\n")
            << false;
        QTest::newRow("prose") << QByteArray("This is a note about X1 and G1.\nNothing else.\n")
                               << false;
        // One good block among four lines is too small a share to make the text a tape.
        QTest::newRow("mostly-prose-one-block")
            << QByteArray("first line of text\nsecond line of text\nG1 X1\nthird line\n") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void holdsGcode() {
        QFETCH(QByteArray, text);
        QFETCH(bool, gcode);
        QCOMPARE(TapeSource::holdsGcode(text), gcode);
    }

    void aDocumentChoosesWhatIsDrawn() {
        TempTree tree;
        const QString tap = tree.write(QStringLiteral("part.tap"), "G0 X1\n");
        const QString src = tree.write(QStringLiteral("part.src"), "INIT,MILL\n");
        // The extension is matched whatever its case, so other.src must find other.TAP and give
        // back the path as it was written.
        const QString upper = tree.write(QStringLiteral("other.TAP"), "G0 X1\n");
        const QString other = tree.write(QStringLiteral("other.src"), "INIT,MILL\n");
        const QString lone = tree.write(QStringLiteral("lone.src"), "INIT,MILL\n");
        const QString nc = tree.write(QStringLiteral("notes.txt"), "G0 X1\nG1 Y2\nG1 X3\n");

        // The text passed in is not G-code, so the .tap name alone decides here.
        QCOMPARE(TapeSource::forDocument(tap, "anything").kind, TapeSource::Kind::OwnText);
        const TapeSource::Choice beside = TapeSource::forDocument(src, "INIT,MILL\n");
        QCOMPARE(beside.kind, TapeSource::Kind::SiblingTape);
        QCOMPARE(beside.tapePath, tap);
        QCOMPARE(TapeSource::forDocument(other, "INIT\n").tapePath, upper);
        QCOMPARE(TapeSource::forDocument(lone, "INIT\n").kind, TapeSource::Kind::None);
        // The reverse case: .txt says nothing, so the three motion blocks in the text decide.
        QCOMPARE(TapeSource::forDocument(nc, "G0 X1\nG1 Y2\nG1 X3\n").kind,
                 TapeSource::Kind::OwnText);
        QCOMPARE(TapeSource::forDocument(QStringLiteral("/untitled"), "hello\n").kind,
                 TapeSource::Kind::None);
    }
};

QTEST_GUILESS_MAIN(tst_TapeSource)
#include "tst_TapeSource.moc"
