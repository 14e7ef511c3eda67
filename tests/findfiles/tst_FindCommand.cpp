#include "findfiles/FinderFixture.h"
#include "settings/SettingsStore.h"
#include "support/TestSettings.h"

#include <QProcess>
#include <QtTest>

class TestFindCommand : public QObject {
    Q_OBJECT

    struct Run {
        int code = -1;
        QStringList lines;
    };
    static Run pelmar(const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(PELMAR_CLI_PATH), QStringList{"find"} + args);
        Run r;
        if (!p.waitForFinished(10000))
            return r;
        r.code = p.exitCode();
        r.lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        return r;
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

        Run top = pelmar({root, "*.src", "plunge mill"});
        QCOMPARE(top.code, 0);
        QCOMPARE(top.lines, QStringList{root + "/a.src"});

        Run all = pelmar({"--subdirs", root + "/", "*.src", "plunge mill"});
        QCOMPARE(all.code, 0);
        QCOMPARE(all.lines,
                 (QStringList{root + "/a.src", root + "/sub/d.src", root + "/sub/deeper/e.src"}));

        Run heeded = pelmar({"--subdirs", "--case", root, "*.src", "Plunge Mill"});
        QCOMPARE(heeded.lines, QStringList{root + "/sub/deeper/e.src"});

        Run none = pelmar({root + "/missing", "*.src", "x"});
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
