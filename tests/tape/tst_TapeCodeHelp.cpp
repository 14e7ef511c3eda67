#include "tape/TapeCodeHelp.h"

#include "settings/SettingsStore.h"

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
        QTest::newRow("lower case and a blank")
            << QByteArray("g 01") << "G01 linear interpolation (feed)";
        QTest::newRow("a decimal code") << QByteArray("G91.1") << "G91.1 incremental arc centres";
        QTest::newRow("G00") << QByteArray("G00") << "G00 rapid positioning";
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
        s.WriteText(section, QStringLiteral("m08"), QStringLiteral("flood coolant on"));
        TapeCodeHelp help;
        help.addCodes(s, section);
        QCOMPARE(help.describe("M101"), QStringLiteral("M101 pallet change"));
        QCOMPARE(help.describe("M8"), QStringLiteral("M8 flood coolant on"));
        QCOMPARE(help.describe("G83"), QStringLiteral("G83 peck drilling cycle"));
    }
};

QTEST_GUILESS_MAIN(tst_TapeCodeHelp)
#include "tst_TapeCodeHelp.moc"
