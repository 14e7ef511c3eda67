/*
 * Checks the two directions between byte offsets in a UTF-8 buffer and editor positions: between()
 * counts the positions in a byte range, and advance() walks a number of positions from a byte and
 * gives the byte it reaches. The tables centre on line breaks and on characters of several bytes,
 * where the two counts part.
 */
#include "documents/EditorPositions.h"

#include <QTest>

// Positions count a character once and a line break twice, whatever its bytes.
class tst_EditorPositions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void between_data() {
        // The types given here must be the very ones the rows stream and QFETCH names, which is
        // why the plain numbers are wrapped in qint64.
        QTest::addColumn<QByteArray>("buffer");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("to");
        QTest::addColumn<qint64>("positions");
        QTest::newRow("ascii") << QByteArray("G01 X1") << qint64(0) << qint64(6) << qint64(6);
        QTest::newRow("CR LF is two")
            << QByteArray("a\r\nb") << qint64(0) << qint64(4) << qint64(4);
        // a, then 2 for the break, then b: 4 positions from 3 bytes.
        QTest::newRow("LF alone is two")
            << QByteArray("a\nb") << qint64(0) << qint64(3) << qint64(4);
        QTest::newRow("CR alone is two")
            << QByteArray("a\rb") << qint64(0) << qint64(3) << qint64(4);
        // From the LF of a CR LF: its CR was counted with the range before.
        QTest::newRow("LF after a CR outside the range")
            << QByteArray("a\r\nb") << qint64(2) << qint64(4) << qint64(2);
        // Here the range ends after the CR. It counts 1 because an LF follows in the buffer,
        // beyond the range; a lone CR would count 2. With the row before, 2 + 2 gives the 4 of the
        // whole text, so a range may be cut inside a CR LF.
        QTest::newRow("CR before an LF outside the range")
            << QByteArray("a\r\nb") << qint64(0) << qint64(2) << qint64(2);
        // "é" is two bytes, "€" three, "😀" four: one position each.
        QTest::newRow("multi-byte characters") << QByteArray("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80")
                                               << qint64(0) << qint64(9) << qint64(3);
        QTest::newRow("empty range") << QByteArray("abc") << qint64(1) << qint64(1) << qint64(0);
    }
    void between() {
        QFETCH(QByteArray, buffer);
        QFETCH(qint64, from);
        QFETCH(qint64, to);
        QFETCH(qint64, positions);
        QCOMPARE(EditorPositions::between(buffer, from, to), positions);
    }

    void advance_data() {
        QTest::addColumn<QByteArray>("buffer");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("positions");
        QTest::addColumn<qint64>("byte");
        QTest::newRow("ascii") << QByteArray("G01 X1") << qint64(1) << qint64(3) << qint64(4);
        QTest::newRow("over a CR LF")
            << QByteArray("a\r\nb") << qint64(0) << qint64(3) << qint64(3);
        // One position for a and two for the LF use up the 3, although only 2 bytes are passed.
        QTest::newRow("over an LF") << QByteArray("a\nb") << qint64(0) << qint64(3) << qint64(2);
        QTest::newRow("over a CR") << QByteArray("a\rb") << qint64(0) << qint64(3) << qint64(2);
        // The literal is split before b because b is a hex digit and would be read as part of the
        // \xac escape.
        QTest::newRow("onto a multi-byte character, past its bytes")
            << QByteArray("a\xe2\x82\xac"
                          "b")
            << qint64(0) << qint64(2) << qint64(4);
        // Zero positions still move the offset: byte 1 is inside the three-byte character, so the
        // answer is its end, byte 3.
        QTest::newRow("from inside a character, to its end") << QByteArray("\xe2\x82\xac"
                                                                           "b")
                                                             << qint64(1) << qint64(0) << qint64(3);
        // Asking for 9 positions in a text of 2 stops at its size.
        QTest::newRow("no further than the end")
            << QByteArray("ab") << qint64(0) << qint64(9) << qint64(2);
    }
    void advance() {
        QFETCH(QByteArray, buffer);
        QFETCH(qint64, from);
        QFETCH(qint64, positions);
        QFETCH(qint64, byte);
        QCOMPARE(EditorPositions::advance(buffer, from, positions), byte);
    }
};

QTEST_GUILESS_MAIN(tst_EditorPositions)
#include "tst_EditorPositions.moc"
