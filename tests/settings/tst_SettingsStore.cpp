#include "settings/SettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class SettingsStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numbersFollowTheStoreRule_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("decimal") << QStringLiteral("193") << 193;
        QTest::newRow("negative") << QStringLiteral("-2147483633") << -2147483633;
        QTest::newRow("0x hex") << QStringLiteral("0x10") << 16;
        QTest::newRow("0X hex") << QStringLiteral("0XfF") << 255;
        QTest::newRow("dollar hex") << QStringLiteral("$800000") << 8388608;
        QTest::newRow("system colour in hex") << QStringLiteral("0x8000000F") << -2147483633;
        QTest::newRow("bare 0x is not hex") << QStringLiteral("0x") << 7;
        QTest::newRow("not a number") << QStringLiteral("eight") << 7;
        QTest::newRow("bad hex") << QStringLiteral("0xZZ") << 7;
        QTest::newRow("empty") << QString() << 7;
        QTest::newRow("too large") << QStringLiteral("99999999999") << 7;
    }
    void numbersFollowTheStoreRule() {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QTemporaryDir dir;
        SettingsStore s(dir.filePath(QStringLiteral("s.reg")));
        s.WriteText(QStringLiteral("Options Settings"), QStringLiteral("FButton1_FontSize"), text);
        QCOMPARE(s.ReadNumber(QStringLiteral("Options Settings"),
                              QStringLiteral("FButton1_FontSize"), 7),
                 expected);
    }

    void namesIgnoreCaseAndKeepTheirFirstSpelling() {
        QTemporaryDir dir;
        SettingsStore s(dir.filePath(QStringLiteral("s.reg")));
        s.WriteText(QStringLiteral("Options Settings"), QStringLiteral("FButton1_FontColor"),
                    QStringLiteral("128"));
        s.WriteText(QStringLiteral("OPTIONS SETTINGS"), QStringLiteral("fbutton1_fontcolor"),
                    QStringLiteral("255"));
        QCOMPARE(s.ReadNumber(QStringLiteral("options settings"),
                              QStringLiteral("FButton1_Fontcolor"), 0),
                 255);
        const auto values = s.ListSection(QStringLiteral("Options Settings"));
        QCOMPARE(values.size(), 1);
        QCOMPARE(values.first().first, QStringLiteral("FButton1_FontColor"));
        QVERIFY(s.serialize().contains("[HKEY_CURRENT_USER\\Software\\Pelmar Editor\\Settings\\"
                                       "Options Settings]"));
    }

    void sectionsListInCreationOrderAndDeleteWithTheirKeys() {
        QTemporaryDir dir;
        SettingsStore s(dir.filePath(QStringLiteral("s.reg")));
        for (const char* n : {"F2", "F0", "F1"})
            s.WriteText(QStringLiteral("MRU Items"), QString::fromLatin1(n),
                        QString::fromLatin1(n));
        QStringList order;
        for (const auto& v : s.ListSection(QStringLiteral("MRU Items")))
            order << v.first;
        QCOMPARE(order,
                 QStringList({QStringLiteral("F2"), QStringLiteral("F0"), QStringLiteral("F1")}));
        s.WriteNumber(QStringLiteral("Search Items\\count"), QStringLiteral("total"), 3);
        s.WriteFlag(QStringLiteral("Search Items"), QStringLiteral("Item0"), true);
        QCOMPARE(s.ReadText(QStringLiteral("Search Items"), QStringLiteral("Item0"), {}),
                 QStringLiteral("1"));
        s.DeleteSection(QStringLiteral("Search Items"));
        QVERIFY(!s.SectionExists(QStringLiteral("Search Items\\count")));
        QCOMPARE(s.ReadNumber(QStringLiteral("Search Items\\count"), QStringLiteral("total"), -1),
                 -1);
        QVERIFY(s.ListSection(QStringLiteral("Nowhere")).isEmpty());
    }

    void keyPathsFromTheTopAndNamesWithPoints() {
        QTemporaryDir dir;
        SettingsStore s(dir.filePath(QStringLiteral("s.reg")));
        s.WriteText(QStringLiteral("\\Software\\Pelmar Editor\\Settings\\Search Items"),
                    QStringLiteral("Item0"), QStringLiteral("x"));
        QCOMPARE(s.ReadText(QStringLiteral("Search Items"), QStringLiteral("Item0"), {}),
                 QStringLiteral("x"));
        s.WriteText(QStringLiteral("Main Settings.FindTxt_Items"), QStringLiteral("Count"),
                    QStringLiteral("1"));
        QVERIFY(s.SectionExists(QStringLiteral("Main Settings.FindTxt_Items")));
        QVERIFY(!s.SectionExists(QStringLiteral("Main Settings")));
    }

    void theFileRoundTripsWithOwnerOnlyRights() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sub/settings.reg"));
        const QString tricky = QStringLiteral("C:\\jobs\\\"quoted\"\nnext = ~ line");
        {
            SettingsStore s(path);
            SettingsBatch batch(s);
            s.WriteText(QStringLiteral("Main Settings"), QStringLiteral("ComboDir_Text"), tricky);
            s.WriteText(QStringLiteral("Main Settings"), QStringLiteral("Empty"), QString());
            s.WriteText(QStringLiteral("Rich"), QStringLiteral("color"),
                        QStringLiteral("16777215"));
            QVERIFY(!QFile::exists(path));
        }
        QVERIFY(QFile::exists(path));
        QCOMPARE(QFileInfo(path).permissions() &
                     (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        SettingsStore again(path);
        QVERIFY(!again.wasDamaged());
        QCOMPARE(
            again.ReadText(QStringLiteral("Main Settings"), QStringLiteral("ComboDir_Text"), {}),
            tricky);
        QVERIFY(again.ValueExists(QStringLiteral("main settings"), QStringLiteral("empty")));
        QCOMPARE(again.ReadNumber(QStringLiteral("Rich"), QStringLiteral("color"), 0), 16777215);
    }

    void aDamagedFileIsSetAsideAndTheDefaultsUsed() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.reg"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("REGEDIT4\n[HKEY_CURRENT_USER\\Software]\n\"unterminated=\"x\n");
        f.close();
        SettingsStore s(path);
        QVERIFY(s.wasDamaged());
        QVERIFY(QFile::exists(path + QStringLiteral(".bad")));
        QCOMPARE(s.ReadNumber(QStringLiteral("Rich"), QStringLiteral("color"), 16777215), 16777215);
        s.WriteText(QStringLiteral("Rich"), QStringLiteral("color"), QStringLiteral("1"));
        QCOMPARE(SettingsStore(path).ReadNumber(QStringLiteral("Rich"), QStringLiteral("color"), 0),
                 1);
    }

    void readOnlyStoresNeverWrite() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.reg"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("garbage");
        f.close();
        SettingsStore s(path, SettingsStore::Mode::ReadOnly);
        s.WriteText(QStringLiteral("Rich"), QStringLiteral("color"), QStringLiteral("1"));
        QVERIFY(!QFile::exists(path + QStringLiteral(".bad")));
        QFile back(path);
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), QByteArray("garbage"));
    }
};

QTEST_GUILESS_MAIN(SettingsStoreTest)
#include "tst_SettingsStore.moc"
