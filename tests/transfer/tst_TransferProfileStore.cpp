/*
 * Checks that transfer profiles survive being stored in a settings file and that their settings
 * are read correctly from text. TransferProfileStore saves, lists, loads and removes profiles by
 * name without regard to case, and ProfileFields gives each setting a key and a text form. The
 * store tests write to a file in a temporary folder; the table test works on a profile in memory.
 */
#include "settings/SettingsStore.h"
#include "transfer/ProfileFields.h"
#include "transfer/TransferProfileStore.h"

#include <QTemporaryDir>
#include <QTest>

class tst_TransferProfileStore : public QObject {
    Q_OBJECT
private slots:
    void everySettingSurvivesTheStore();
    void namesInOrderAndRemoved();
    void values_data();
    void values();
};

void tst_TransferProfileStore::everySettingSurvivesTheStore() {
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.reg");
    // A setting that was not stored would come back with its default, which shows only where the
    // value here differs from it. A new setting therefore needs a line here with some other value.
    TransferProfile p;
    p.name = QStringLiteral("Fräse 2"); // a name beyond ASCII
    p.port = QStringLiteral("/dev/ttyUSB1");
    p.baud = 4800;
    p.dataBits = 7;
    p.parity = TransferProfile::Parity::Even;
    p.stopBits = TransferProfile::StopBits::Two;
    p.flow = TransferProfile::Flow::Both;
    p.xon = 0x12;
    p.xoff = 0x14;
    p.leaderEndOfBlock = true;
    p.leaderNuls = 30;
    p.leaderPercent = false;
    p.trailerPercent = false;
    p.trailerNuls = 5;
    p.endOfBlock = TransferProfile::EndOfBlock::LfCrCr;
    p.blockDelayMs = 20;
    p.sendTimeoutS = 7;
    p.waitForXon = true;
    p.pendingLimit = 8;
    p.startTrigger = QStringLiteral("O");
    p.endTrigger = QStringLiteral("M30");
    p.receiveTimeoutS = 3;
    p.idleTimeoutS = 4;
    p.dropNul = false;
    p.dropControl = false;
    p.nameFromText = false;
    p.splitPrograms = false;
    p.folder = QStringLiteral("/home/jo/received");
    p.extension = QStringLiteral("nc");
    {
        // The first store is flushed and gone before the second opens the same path, so the values
        // below come from the file and not from memory.
        SettingsStore settings(path);
        TransferProfileStore(settings).save(p);
        QVERIFY(settings.flush());
    }
    SettingsStore again(path);
    // The name is asked for in capitals, so case must be ignored for Ä as well as for ASCII
    // letters.
    const auto back = TransferProfileStore::load(again, QStringLiteral("FRÄSE 2"));
    QVERIFY(back);
    QCOMPARE(back->name, p.name);
    // The loop goes through the field list itself, so a setting added there is compared without a
    // change here. The name is checked separately above.
    for (const ProfileFields::Field& f : ProfileFields::fields())
        QCOMPARE(ProfileFields::value(*back, f.key), ProfileFields::value(p, f.key));
    // The loop compares text forms, which would agree even if both were wrong in the same way;
    // this looks at the byte itself.
    QCOMPARE(back->xon, char(0x12));
}

void tst_TransferProfileStore::namesInOrderAndRemoved() {
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath("settings.reg"));
    TransferProfileStore store(settings);
    for (const char* name : {"Mill", "Lathe", "Router"}) {
        TransferProfile p;
        p.name = QString::fromLatin1(name);
        store.save(p);
    }
    // Saving under LATHE replaces the profile Lathe. It keeps its place in the list and its first
    // spelling, and only the baud rate changes.
    TransferProfile again;
    again.name = QStringLiteral("LATHE");
    again.baud = 2400;
    store.save(again);
    QCOMPARE(TransferProfileStore::names(settings), (QStringList{"Mill", "Lathe", "Router"}));
    QCOMPARE(TransferProfileStore::load(settings, "lathe")->baud, 2400);
    store.remove(QStringLiteral("mill"));
    QCOMPARE(TransferProfileStore::names(settings), (QStringList{"Lathe", "Router"}));
    QVERIFY(!TransferProfileStore::load(settings, "Mill"));
}

void tst_TransferProfileStore::values_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::newRow("baud") << "baud"
                          << "19200" << true;
    QTest::newRow("baud too low") << "baud"
                                  << "50" << false;
    QTest::newRow("data bits 9") << "data-bits"
                                 << "9" << false;
    QTest::newRow("parity by name, any case") << "parity"
                                              << "EVEN" << true;
    QTest::newRow("parity unknown") << "parity"
                                    << "even-ish" << false;
    QTest::newRow("stop bits 1.5") << "stop-bits"
                                   << "1.5" << true;
    QTest::newRow("flow both") << "flow"
                               << "both" << true;
    QTest::newRow("xon in hex") << "xon"
                                << "0x11" << true;
    // XON is a single byte, so 300 is past the highest value, 255, and must be refused rather than
    // cut to 44.
    QTest::newRow("xon past a byte") << "xon"
                                     << "300" << false;
    QTest::newRow("switch") << "split"
                            << "off" << true;
    QTest::newRow("switch, not one") << "split"
                                     << "maybe" << false;
    // The extension becomes part of a file name, so a slash in it would lead to another folder.
    QTest::newRow("an extension with a folder") << "ext"
                                                << "../x" << false;
    QTest::newRow("not a setting") << "speed"
                                   << "1" << false;
}

void tst_TransferProfileStore::values() {
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(bool, taken);
    TransferProfile p;
    QString why;
    QCOMPARE(ProfileFields::setValue(p, key, text, &why), taken);
    // The reason must be given exactly when the value is refused: an accepted value leaves why
    // empty.
    QCOMPARE(why.isEmpty(), taken);
}

QTEST_GUILESS_MAIN(tst_TransferProfileStore)
#include "tst_TransferProfileStore.moc"
