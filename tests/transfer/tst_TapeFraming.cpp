/*
 * Checks how TapeFraming turns program text into the bytes that go down the line: leader, blocks
 * with the profile's end of block, and trailer. One table gives text, settings and expected bytes;
 * a second test maps byte positions back to blocks.
 */
#include "transfer/TapeFraming.h"

#include <QTest>

class tst_TapeFraming : public QObject {
    Q_OBJECT
private slots:
    void frame_data();
    void frame();
    void blockAt();
};

void tst_TapeFraming::frame_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("settings"); // leader-eob, nuls, %, trailer %, nuls, eob
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<int>("blocks");
    QTest::newRow("CR LF text, LF line, % around")
        << QByteArray("G0X1\r\nG1Y2\r\n") << "0 0 1 1 0 lf" << QByteArray("%\nG0X1\nG1Y2\n%\n")
        << 2;
    // No second pair of % is added. The tape's own two lines count as blocks, hence 4, while the
    // added ones in the row above do not.
    QTest::newRow("the tape's own % stands for leader and trailer")
        << QByteArray("%\nO1\nM30\n%\n") << "0 0 1 1 0 crlf"
        << QByteArray("%\r\nO1\r\nM30\r\n%\r\n") << 4;
    // LF CR CR is one line end here, as is CR LF, so no empty blocks appear between X2, X3 and X4.
    QTest::newRow("every line end ends a block, the last line without one too")
        << QByteArray("X1\rX2\n\r\rX3\r\nX4") << "0 0 0 0 0 lf" << QByteArray("X1\nX2\nX3\nX4\n")
        << 4;
    QTest::newRow("end of block first, NULs, EIA end of block")
        << QByteArray("G0") << "1 3 1 1 2 lfcrcr"
        << QByteArray("\n\r\r\0\0\0%\n\r\rG0\n\r\r%\n\r\r\0\0", 21) << 1;
    QTest::newRow("empty lines are blocks")
        << QByteArray("A\n\nB\n") << "0 0 0 0 0 lf" << QByteArray("A\n\nB\n") << 3;
    // The single % serves as the leader, so only the trailer's % is added.
    QTest::newRow("one % line is a leader only")
        << QByteArray("%\n") << "0 0 1 1 0 lf" << QByteArray("%\n%\n") << 1;
    QTest::newRow("nothing") << QByteArray() << "0 0 1 1 0 cr" << QByteArray("%\r%\r") << 0;
}

void tst_TapeFraming::frame() {
    QFETCH(QByteArray, text);
    QFETCH(QString, settings);
    QFETCH(QByteArray, sent);
    QFETCH(int, blocks);
    const QStringList s = settings.split(QLatin1Char(' '));
    TransferProfile p;
    p.leaderEndOfBlock = s[0] == QLatin1String("1");
    p.leaderNuls = s[1].toInt();
    p.leaderPercent = s[2] == QLatin1String("1");
    p.trailerPercent = s[3] == QLatin1String("1");
    p.trailerNuls = s[4].toInt();
    QVERIFY(TransferProfile::endOfBlockFromName(s[5], p.endOfBlock));
    const TapeFraming f = TapeFraming::frame(text, p);
    QCOMPARE(f.bytes, sent);
    QCOMPARE(int(f.blockEnds.size()), blocks);
}

void tst_TapeFraming::blockAt() {
    TransferProfile p;
    p.endOfBlock = TransferProfile::EndOfBlock::Lf;
    // Block 0 covers bytes 2 to 4 and block 1 bytes 5 to 8, each with its end of block. The leader
    // gives -1, and the trailer at 9 gives 2, the number of blocks.
    const TapeFraming f = TapeFraming::frame("A1\nB22\n", p); // "%\nA1\nB22\n%\n"
    QCOMPARE(f.textStart, 2);
    QCOMPARE(f.trailerStart, 9);
    QCOMPARE(f.blockAt(0), -1);
    QCOMPARE(f.blockAt(2), 0);
    QCOMPARE(f.blockAt(4), 0);
    QCOMPARE(f.blockAt(5), 1);
    QCOMPARE(f.blockAt(9), 2);
}

QTEST_GUILESS_MAIN(tst_TapeFraming)
#include "tst_TapeFraming.moc"
