/*
 * Checks that positions remembered per file survive a save and a load through a settings file,
 * limited to the recent files and to values that can be read as a position.
 */
#include "documents/RecentPositions.h"

#include "settings/SettingsStore.h"

#include <QTemporaryDir>
#include <QtTest>

class tst_RecentPositions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only the files on the recent list are kept; a path matches in any letter case; values
    // that are not two lines from 0 are passed over.
    void keepsTheRecentFilesPositions() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("s.reg"));
        const QString section = QString::fromLatin1(RecentPositions::Section);
        {
            // This store ends with the block, before a second one is opened on the same file.
            SettingsStore store(file);
            RecentPositions p;
            p.remember(QStringLiteral("/p/A.src"), {120, 100});
            p.remember(QStringLiteral("/p/gone.src"), {5, 0});
            // gone.src has a position but is not listed, and never.src is listed but has no
            // position, so neither may be written.
            p.save(store, {QStringLiteral("/p/a.SRC"), QStringLiteral("/p/never.src")});
            // Written directly to the store, since save would not produce such values: a single
            // number, a negative one and one that is no number.
            store.WriteText(section, QStringLiteral("/p/bad1.src"), QStringLiteral("7"));
            store.WriteText(section, QStringLiteral("/p/bad2.src"), QStringLiteral("-1,0"));
            store.WriteText(section, QStringLiteral("/p/bad3.src"), QStringLiteral("x,2"));
        }
        SettingsStore store(file);
        RecentPositions p;
        p.load(store);
        QCOMPARE(p.find(QStringLiteral("/P/A.SRC")),
                 std::optional(RecentPositions::Position{120, 100}));
        for (const char* none :
             {"/p/gone.src", "/p/never.src", "/p/bad1.src", "/p/bad2.src", "/p/bad3.src"})
            QVERIFY2(!p.find(QString::fromLatin1(none)), none);
    }
};

QTEST_GUILESS_MAIN(tst_RecentPositions)
#include "tst_RecentPositions.moc"
