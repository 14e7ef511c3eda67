#include "findfiles/FinderFixture.h"
#include "settings/SettingsStore.h"
#include "support/TestSettings.h"

#include "support/CliRunner.h"
#include <QtTest>

class TestFindCommand : public QObject {
    Q_OBJECT

    static CliRun pelmar(const QStringList& args) {
        return runPelmar(QStringLiteral("find"), args);
    }

private Q_SLOTS:
    void listsWhatThePageLists() {
        FinderFixture fx;
        fx.write("a.src", "G1 PLUNGE MILL");
        fx.write("b.src", "nothing here");
        fx.write("c.use", "plunge mill");
        fx.write("sub/d.src", "plunge mill");
        fx.write("sub/deeper/e.src", "Plunge Mill");
        const QString root = fx.tmp.path();

        CliRun top = pelmar({root, "*.src", "plunge mill"});
        QCOMPARE(top.code, 0);
        QCOMPARE(top.lines, QStringList{root + "/a.src"});

        CliRun all = pelmar({"--subdirs", root + "/", "*.src", "plunge mill"});
        QCOMPARE(all.code, 0);
        QCOMPARE(all.lines,
                 (QStringList{root + "/a.src", root + "/sub/d.src", root + "/sub/deeper/e.src"}));

        CliRun heeded = pelmar({"--subdirs", "--case", root, "*.src", "Plunge Mill"});
        QCOMPARE(heeded.lines, QStringList{root + "/sub/deeper/e.src"});

        CliRun none = pelmar({root + "/missing", "*.src", "x"});
        QCOMPARE(none.code, 0);
        QVERIFY(none.lines.isEmpty());
    }

    void driveLetterThroughTheDriveTable() {
        FinderFixture fx;
        fx.write("jobs/a.src", "plunge mill");
        fx.write("jobs/sub/b.src", "plunge mill");
        TestSettingsHome home;
        {
            SettingsStore settings(home.settingsFile());
            settings.WriteText("Drives", "P", fx.tmp.path());
        }
        QCOMPARE(pelmar({"p:\\Jobs", "*.src", "plunge mill"}).lines,
                 QStringList{"P:\\Jobs\\a.src"});
        QCOMPARE(pelmar({"--subdirs", "P:", "*.src", "plunge mill"}).lines,
                 (QStringList{"P:\\jobs\\a.src", "P:\\jobs\\sub\\b.src"}));
    }

    void badArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("folder only") << QStringList{"/tmp"};
        QTest::newRow("too many") << QStringList{"/tmp", "*", "a", "b"};
        QTest::newRow("unknown option") << QStringList{"--deep", "/tmp", "*"};
        QTest::newRow("text too long") << QStringList{"/tmp", "*", QString(32767, 'x')};
    }
    void badArguments() {
        QFETCH(QStringList, args);
        QCOMPARE(pelmar(args).code, 2);
    }
};

QTEST_GUILESS_MAIN(TestFindCommand)
#include "tst_FindCommand.moc"
