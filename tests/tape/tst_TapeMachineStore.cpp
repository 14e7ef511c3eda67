/*
 * Checks that machines kept in a settings file come back as they were written. The tests go
 * through TapeMachineStore over a SettingsStore on a file in a temporary directory, one section to
 * a machine, along with the name of the current machine. One test closes the store and opens the
 * file again to read it; the other puts bad text into a section directly, then removes the
 * machine.
 */
#include "settings/SettingsStore.h"
#include "tape/TapeMachineStore.h"

#include <QtTest>

class tst_TapeMachineStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A machine written is read back whole, by its name in any case, and survives the file.
    void keepsNamedMachines() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("settings.reg"));
        {
            // This store lives in a block of its own, so it is flushed and gone before the file is
            // opened again. What is read below comes from the file and not from memory.
            SettingsStore store(file);
            TapeMachine mill;
            mill.name = QStringLiteral("Mill 2");
            mill.rapidX = 24000;
            mill.rapidY = 20000;
            mill.rapidZ = 15000.5;
            mill.semicolonComment = false;
            mill.blockDelete = true;
            mill.leastIncrement = true;
            mill.home = {1.5, -2, 100};
            QVERIFY(TapeMachineStore::write(store, mill));
            TapeMachine lathe;
            lathe.name = QStringLiteral("Lathe");
            lathe.latheDiameter = true;
            QVERIFY(TapeMachineStore::write(store, lathe));
            QVERIFY(!TapeMachineStore::write(store, TapeMachine{}));
            TapeMachine bad;
            // The name is a, a backslash and b. A backslash parts the levels of a section path, as
            // in "Tape Machines\Old", so it can't stand in a name.
            bad.name = QStringLiteral("a\\b");
            QVERIFY(!TapeMachineStore::write(store, bad));
            TapeMachineStore::setCurrent(store, QStringLiteral("Lathe"));
            QVERIFY(store.flush());
        }
        SettingsStore store(file, SettingsStore::Mode::ReadOnly);
        // The names come in the order they were written, not sorted, and the two refused machines
        // have left none behind.
        QCOMPARE(TapeMachineStore::names(store), (QStringList{"Mill 2", "Lathe"}));
        const auto mill = TapeMachineStore::read(store, QStringLiteral("mill 2"));
        QVERIFY(mill.has_value());
        QCOMPARE(mill->name, QStringLiteral("Mill 2"));
        QCOMPARE(mill->rapidX, 24000.0);
        QCOMPARE(mill->rapidY, 20000.0);
        QCOMPARE(mill->rapidZ, 15000.5);
        QVERIFY(!mill->semicolonComment);
        QVERIFY(mill->blockDelete);
        QVERIFY(mill->leastIncrement);
        QVERIFY(!mill->latheDiameter);
        QCOMPARE(mill->home.x, 1.5);
        QCOMPARE(mill->home.y, -2.0);
        QCOMPARE(mill->home.z, 100.0);
        QVERIFY(TapeMachineStore::read(store, QStringLiteral("Lathe"))->latheDiameter);
        QCOMPARE(TapeMachineStore::current(store), QStringLiteral("Lathe"));
        QVERIFY(!TapeMachineStore::read(store, QStringLiteral("Router")).has_value());
    }

    // A rate that is no positive number falls back to the default; removing forgets the
    // machine and the choice of it.
    void readsRatesWithinBoundsAndRemoves() {
        QTemporaryDir dir;
        SettingsStore store(dir.filePath(QStringLiteral("settings.reg")));
        TapeMachine m;
        m.name = QStringLiteral("Old");
        QVERIFY(TapeMachineStore::write(store, m));
        // Written past TapeMachineStore::write, straight into the section: "-5" is a number but
        // not above zero, and "fast" is no number at all.
        store.WriteText(QStringLiteral("Tape Machines\\Old"), QStringLiteral("RapidX"),
                        QStringLiteral("-5"));
        store.WriteText(QStringLiteral("Tape Machines\\Old"), QStringLiteral("RapidY"),
                        QStringLiteral("fast"));
        const auto read = TapeMachineStore::read(store, QStringLiteral("Old"));
        // Compared with a fresh TapeMachine, so the test holds whatever the default rate is.
        QCOMPARE(read->rapidX, TapeMachine().rapidX);
        QCOMPARE(read->rapidY, TapeMachine().rapidY);
        TapeMachineStore::setCurrent(store, QStringLiteral("Old"));
        // Removed as "old" though written as "Old": removing, like reading, takes the name in any
        // case.
        TapeMachineStore::remove(store, QStringLiteral("old"));
        QVERIFY(TapeMachineStore::names(store).isEmpty());
        QVERIFY(TapeMachineStore::current(store).isEmpty());
        QVERIFY(!store.sectionExists(QStringLiteral("Tape Machines\\Old")));
    }
};

QTEST_GUILESS_MAIN(tst_TapeMachineStore)
#include "tst_TapeMachineStore.moc"
