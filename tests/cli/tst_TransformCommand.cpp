/*
 * Runs the transform command on small tapes and compares its whole output with the expected tape,
 * or checks that a refusal gives exit code 2, one error line and no output. The bytes of each row
 * go into a fresh file in a directory that the rows share, and its path goes last on the command
 * line, after the options.
 */
#include "support/CliRunner.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_TransformCommand : public QObject {
    Q_OBJECT
private slots:
    void writesTheTransformedTape_data();
    void writesTheTransformedTape();
    void refusesWithOneLine_data();
    void refusesWithOneLine();

private:
    QString write(const QByteArray& bytes) {
        // The counter gives each call its own name, t1.tap, then t2.tap and so on, so a row can't
        // read the tape of an earlier one.
        QFile f(m_dir.filePath(QStringLiteral("t%1.tap").arg(++m_count)));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }
    QTemporaryDir m_dir;
    int m_count = 0;
};

void tst_TransformCommand::writesTheTransformedTape_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QByteArray>("out");
    // Mirroring changes the sign of X and of the arc's centre offset I. It also swaps G2 for G3,
    // because a single reflection reverses the sense of an arc.
    QTest::newRow("mirror X, CR LF kept")
        << QStringList{"--mirror", "X"}
        << QByteArray("%\r\nG0 X10. Y5.\r\nG2 X20. Y5. I5. J0\r\n%\r\n")
        << QByteArray("%\r\nG0 X-10. Y5.\r\nG3 X-20. Y5. I-5. J0\r\n%\r\n");
    QTest::newRow("translate") << QStringList{"--translate", "1,2,0"} << QByteArray("G0 X1. Y1.\n")
                               << QByteArray("G0 X2. Y3.\n");
    // X12 lies 2 beyond the centre at 10, so half a turn puts it 2 before the centre, at X8.
    QTest::newRow("rotate about a point")
        << QStringList{"--rotate", "180", "--about", "10,0"} << QByteArray("G0 X12. Y0.\n")
        << QByteArray("G0 X8. Y0.\n");
    // The unit code, the distance and the feed change together: 1 inch is 25.4 mm, and 10 inches a
    // minute are 254 mm a minute.
    QTest::newRow("to mm") << QStringList{"--to-mm"} << QByteArray("G20\nG1 X1. F10.\n")
                           << QByteArray("G21\nG1 X25.4 F254.\n");
}

void tst_TransformCommand::writesTheTransformedTape() {
    QFETCH(QStringList, options);
    QFETCH(QByteArray, in);
    QFETCH(QByteArray, out);
    const CliRun r = runPelmar("transform", options + QStringList{write(in)});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out.toLatin1(), out);
    QVERIFY(r.err.isEmpty());
}

void tst_TransformCommand::refusesWithOneLine_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QString>("told");
    // G18 selects the ZX plane, while the rotation acts in XY. Lines count from 1, so the message
    // names the arc and not the line with G18.
    QTest::newRow("arc out of the rotation's plane")
        << QStringList{"--rotate", "30"} << QByteArray("G18\nG2 X1. Z1. I1. K0\n") << "line 2:";
    QTest::newRow("an expression")
        << QStringList{"--mirror", "Y"} << QByteArray("G0 X1.\nG0 Y[#1]\n") << "line 2:";
    QTest::newRow("two changes") << QStringList{"--to-mm", "--to-inch"} << QByteArray("G0 X1.\n")
                                 << "give one of";
    QTest::newRow("a wrong axis") << QStringList{"--mirror", "Z"} << QByteArray("G0 X1.\n")
                                  << "--mirror takes X, Y or XY";
    QTest::newRow("about without rotate or scale") << QStringList{"--mirror", "X", "--about", "1,1"}
                                                   << QByteArray("G0 X1.\n") << "--about goes with";
}

void tst_TransformCommand::refusesWithOneLine() {
    QFETCH(QStringList, options);
    QFETCH(QByteArray, in);
    QFETCH(QString, told);
    const CliRun r = runPelmar("transform", options + QStringList{write(in)});
    QCOMPARE(r.code, 2);
    QVERIFY(r.out.isEmpty());
    QCOMPARE(r.errors.size(), 1);
    QVERIFY2(r.errors.first().contains(told), qPrintable(r.err));
    const CliRun missing = runPelmar("transform", {"--to-mm", m_dir.filePath("none.tap")});
    QCOMPARE(missing.code, 2);
}

QTEST_GUILESS_MAIN(tst_TransformCommand)
#include "tst_TransformCommand.moc"
