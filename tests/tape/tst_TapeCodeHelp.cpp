/*
 * Checks the short help text for G and M codes, looked up by a word or by a column in a line of
 * tape. The built-in texts come first; codes read from a settings section are laid over them,
 * either handed in by section or found through a stored machine's name. The tests that need
 * settings write them to a store in a temporary folder, so they share no state.
 */
#include "tape/TapeCodeHelp.h"

#include "settings/SettingsStore.h"
#include "tape/TapeMachineStore.h"

#include <QTemporaryDir>
#include <QTest>

class tst_TapeCodeHelp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void describes_data() {
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<QString>("help");
        QTest::newRow("G83") << QByteArray("G83") << "G83 peck drilling cycle";
        QTest::newRow("leading zero, as written") << QByteArray("M08") << "M08 coolant on";
        // The answer is tidied but not renumbered: the letter turns upper case and the blank goes,
        // while the leading zero stays, so "g 01" reads G01.
        QTest::newRow("lower case and a blank")
            << QByteArray("g 01") << "G01 linear interpolation (feed)";
        QTest::newRow("a decimal code") << QByteArray("G91.1") << "G91.1 incremental arc centres";
        QTest::newRow("G00") << QByteArray("G00") << "G00 rapid positioning";
        // A word without help gives an empty string, which a caller can take as nothing to show.
        QTest::newRow("unknown code") << QByteArray("G7") << QString();
        QTest::newRow("no G or M") << QByteArray("X1") << QString();
        QTest::newRow("an expression") << QByteArray("G[#1]") << QString();
    }
    void describes() {
        QFETCH(QByteArray, word);
        QFETCH(QString, help);
        QCOMPARE(TapeCodeHelp().describe(word), help);
    }

    void aMachineAddsAndReplacesCodes() {
        QTemporaryDir dir;
        SettingsStore s(dir.filePath(QStringLiteral("settings.reg")));
        const QString section = QStringLiteral("Machines\\Mill 1\\Code Help");
        s.WriteText(section, QStringLiteral("M101"), QStringLiteral("pallet change"));
        // The name is stored as m08 but asked for as M8 below, so case and leading zeros must not
        // count when codes are matched. The text replaces the built-in "coolant on".
        s.WriteText(section, QStringLiteral("m08"), QStringLiteral("flood coolant on"));
        TapeCodeHelp help;
        help.addCodes(s, section);
        QCOMPARE(help.describe("M101"), QStringLiteral("M101 pallet change"));
        QCOMPARE(help.describe("M8"), QStringLiteral("M8 flood coolant on"));
        // Adding a machine's codes must leave the other built-in ones in place.
        QCOMPARE(help.describe("G83"), QStringLiteral("G83 peck drilling cycle"));
    }

    // The word under a column of a line, as the tip over the editor's text shows it.
    void describesTheWordAtAColumn_data() {
        QTest::addColumn<QByteArray>("line");
        // Columns count from 0: in "G83 X1" the G is 0, the 3 is 2, and column 3 is already the
        // blank, which belongs to no word.
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("semicolonEnds");
        QTest::addColumn<QString>("help");
        const QString g83 = QStringLiteral("G83 peck drilling cycle");
        QTest::newRow("on the letter") << QByteArray("G83 X1 Y2") << 0 << false << g83;
        QTest::newRow("on the last digit") << QByteArray("G83 X1") << 2 << false << g83;
        QTest::newRow("on the blank after it") << QByteArray("G83 X1") << 3 << false << QString();
        QTest::newRow("an M word late in the block")
            << QByteArray("N10 X1 M08") << 8 << false << QStringLiteral("M08 coolant on");
        // A blank between letter and number does not split the word: column 3 is the 1 of "g 01",
        // and the whole code is still found.
        QTest::newRow("lower case with a blank")
            << QByteArray("g 01 x1") << 3 << false
            << QStringLiteral("G01 linear interpolation (feed)");
        // Column 4 is the first 9 of M99; the slash and its level 2 in front must not be read as
        // part of a word.
        QTest::newRow("after a block-delete slash")
            << QByteArray("/2 M99") << 4 << false << QStringLiteral("M99 subprogram end (return)");
        QTest::newRow("the N number") << QByteArray("N83 G1") << 1 << false << QString();
        QTest::newRow("another address") << QByteArray("G83 X1") << 5 << false << QString();
        QTest::newRow("inside a comment") << QByteArray("X1 (G83)") << 5 << false << QString();
        QTest::newRow("after a semicolon read as a comment")
            << QByteArray("X1 ; G83") << 6 << false << QString();
        // The same code after a semicolon is help or comment depending on the dialect: here the
        // semicolon closes block X1 and G83 starts a new one, with column 4 on its 8.
        QTest::newRow("after a semicolon read as an end of block")
            << QByteArray("X1;G83") << 4 << true << g83;
        QTest::newRow("an expression as the code")
            << QByteArray("G[#1]") << 0 << false << QString();
        QTest::newRow("an unknown code") << QByteArray("M777") << 1 << false << QString();
        QTest::newRow("past the line's end") << QByteArray("G1") << 2 << false << QString();
    }
    void describesTheWordAtAColumn() {
        QFETCH(QByteArray, line);
        QFETCH(int, column);
        QFETCH(bool, semicolonEnds);
        QFETCH(QString, help);
        // TapeDialect's flag says that a semicolon starts a comment, the opposite of the row's
        // column, hence the negation.
        QCOMPARE(TapeCodeHelp().describeAt(line, column, TapeDialect{!semicolonEnds}), help);
    }

    void aStoredMachineBringsItsCodes() {
        QTemporaryDir dir;
        SettingsStore s(dir.filePath(QStringLiteral("settings.reg")));
        TapeMachine mill;
        mill.name = QStringLiteral("Mill 1");
        QVERIFY(TapeMachineStore::write(s, mill));
        // The codes sit in a Code Help section below the machine's own, under the name it was
        // stored with; forMachine has to arrive at this same path.
        s.WriteText(QStringLiteral("Tape Machines\\Mill 1\\Code Help"), QStringLiteral("M101"),
                    QStringLiteral("pallet change"));
        // The name is asked for in another case than it was stored in and must still be found.
        QCOMPARE(TapeCodeHelp::forMachine(s, QStringLiteral("mill 1")).describe("M101"),
                 QStringLiteral("M101 pallet change"));
        // A name with no stored machine, or an empty one, is no error: the built-in codes still
        // answer, as M3 shows, and M101 stays unknown.
        QCOMPARE(TapeCodeHelp::forMachine(s, QStringLiteral("Lathe")).describe("M101"), QString());
        QCOMPARE(TapeCodeHelp::forMachine(s, QString()).describe("M3"),
                 QStringLiteral("M3 spindle on clockwise"));
    }
};

QTEST_GUILESS_MAIN(tst_TapeCodeHelp)
#include "tst_TapeCodeHelp.moc"
