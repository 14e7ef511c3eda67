/*
 * Checks adding, removing and toggling the block-delete slash on the lines of a tape. A row gives
 * a tape, a change and the bytes expected; apply works out the edits and appliedTo puts them into
 * the same bytes they were worked out from.
 */
#include "tape/TapeBlockDelete.h"

#include <QTest>

using Change = TapeBlockDelete::Change;
// QTest's data columns need a declared metatype for Change, and the macro has to stand outside the
// class.
Q_DECLARE_METATYPE(TapeBlockDelete::Change)

class tst_TapeBlockDelete : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void slash_data() {
        QTest::addColumn<QByteArray>("tape");
        QTest::addColumn<Change>("change");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray tape("%\r\nO100\r\nN10 G0 X1\r\n/N20 X2\r\n/2 X3\r\n\r\n  G1 X4\r\n%\r\n");
        QTest::newRow("add: before N, a level kept, no slash on % O or empty lines")
            << tape << Change::Add
            << QByteArray("%\r\nO100\r\n/N10 G0 X1\r\n/N20 X2\r\n/2 X3\r\n\r\n  /G1 X4\r\n%\r\n");
        QTest::newRow("remove: slashes and levels")
            << tape << Change::Remove
            << QByteArray("%\r\nO100\r\nN10 G0 X1\r\nN20 X2\r\nX3\r\n\r\n  G1 X4\r\n%\r\n");
        // Toggling drops a level for good: /2 X3 becomes X3, and a second toggle could only write
        // a plain slash.
        QTest::newRow("toggle")
            << tape << Change::Toggle
            << QByteArray("%\r\nO100\r\n/N10 G0 X1\r\nN20 X2\r\nX3\r\n\r\n  /G1 X4\r\n%\r\n");
        QTest::newRow("a slash inside an expression is no block delete")
            << QByteArray("G1 X[#1/2]\n") << Change::Remove << QByteArray("G1 X[#1/2]\n");
    }
    void slash() {
        QFETCH(QByteArray, tape);
        QFETCH(Change, change);
        QFETCH(QByteArray, expected);
        QCOMPARE(TapeBlockDelete::apply(tape, change).appliedTo(tape), expected);
    }

    void onlyTheRange() {
        // Lines count from 0, so {1, 2} leaves X1 alone and marks X2 and X3.
        const QByteArray tape("X1\nX2\nX3\n");
        QCOMPARE(TapeBlockDelete::apply(tape, Change::Add, {1, 2}).appliedTo(tape),
                 QByteArray("X1\n/X2\n/X3\n"));
    }
};

QTEST_GUILESS_MAIN(tst_TapeBlockDelete)
#include "tst_TapeBlockDelete.moc"
