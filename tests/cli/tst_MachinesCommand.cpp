/*
 * Stores machines in a test settings home and checks how the machines command lists them, as text
 * and as JSON. storeTwo writes one machine with default values and one with changed values, then
 * picks the current one, and the tests run the command on those settings. The settings home
 * belongs to the test object and is shared by its tests, so the order of the tests matters. Exit
 * status 0 means machines were listed, 1 that none is stored and 2 that the command line was
 * wrong.
 */
#include "settings/SettingsStore.h"
#include "support/CliRunner.h"
#include "support/TestSettings.h"
#include "tape/TapeCodeHelp.h"
#include "tape/TapeMachineStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// `pelmar machines` shows a script what --machine NAME, or no --machine, will read a tape for.
class tst_MachinesCommand : public QObject {
    Q_OBJECT
    TestSettingsHome m_home;

    /// A mill with the defaults, and a lathe with every value changed and a code of its own,
    /// chosen by its name in another case.
    void storeTwo(const QString& current) {
        // The store lives only inside this helper, so it is gone before the caller starts the
        // command that reads the settings.
        SettingsStore store(m_home.settingsFile());
        // Only the name is set, so the values expected for Mill in the listing are the defaults of
        // TapeMachine.
        TapeMachine mill;
        mill.name = QStringLiteral("Mill");
        QVERIFY(TapeMachineStore::write(store, mill));
        TapeMachine lathe;
        lathe.name = QStringLiteral("Drehbank Größe 2");
        // The three rapids differ from one another, so a mixed-up axis would show in the output,
        // and 8000.5 checks that a fraction is kept.
        lathe.rapidX = 20000;
        lathe.rapidY = 1;
        lathe.rapidZ = 8000.5;
        lathe.semicolonComment = false;
        lathe.blockDelete = true;
        lathe.leastIncrement = true;
        lathe.latheDiameter = true;
        // The default is 0.5, so this zero has to come back as a stored value and not be taken for
        // a missing one.
        lathe.peckClearance = 0;
        lathe.home = {-100, 0, 250};
        QVERIFY(TapeMachineStore::write(store, lathe));
        // Codes are kept apart from the machine's other values, in a section derived from its
        // name, with the code as the key and its meaning as the text.
        store.WriteText(TapeCodeHelp::sectionOf(lathe.name), QStringLiteral("M101"),
                        QStringLiteral("bar feeder"));
        // The name is passed on as given, even when no machine has it or its case differs; the
        // tests use both.
        TapeMachineStore::setCurrent(store, current);
    }

private Q_SLOTS:
    // Must stay ahead of the tests that call storeTwo. Qt Test runs the slots in the order of
    // their declaration, and the settings keep their machines from one test to the next.
    void noMachineStored() {
        const CliRun text = runPelmar(QStringLiteral("machines"), {});
        QCOMPARE(text.code, 1);
        QCOMPARE(text.out, QString());
        QCOMPARE(text.errors.size(), 1);
        const CliRun json = runPelmar(QStringLiteral("machines"), {QStringLiteral("--json")});
        // The JSON form still prints a complete object here, though the status is 1 as in the text
        // form, so a script can parse the output either way.
        QCOMPARE(json.code, 1);
        const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8()).object();
        // The key has to be present and hold null; a missing key would read as undefined, which
        // isNull does not accept.
        QVERIFY(o.contains("current") && o.value("current").isNull());
        QCOMPARE(o.value("machines").toArray(), QJsonArray());
    }

    void listsTheMachinesWithTheCurrentOneMarked() {
        // Differs from the stored name in the case of two letters, yet the listing must mark that
        // machine and show the name as it was stored.
        storeTwo(QStringLiteral("drehbank größe 2"));
        const CliRun r = runPelmar(QStringLiteral("machines"), {});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.err, QString());
        // Mill comes first because it was stored first; by the alphabet Drehbank would lead.
        // Numbers appear without needless decimals, and code lines appear only under the machine
        // that has codes.
        QCOMPARE(r.out, QStringLiteral("Mill\n"
                                       "  rapid: X 10000, Y 10000, Z 10000 mm/min\n"
                                       "  ';': comment\n"
                                       "  block delete: off\n"
                                       "  a number without a point: whole units\n"
                                       "  lathe diameter: off\n"
                                       "  peck clearance: 0.5 mm\n"
                                       "  home: X 0, Y 0, Z 0 mm\n"
                                       "Drehbank Größe 2 (current)\n"
                                       "  rapid: X 20000, Y 1, Z 8000.5 mm/min\n"
                                       "  ';': end of block\n"
                                       "  block delete: on\n"
                                       "  a number without a point: least input increment\n"
                                       "  lathe diameter: on\n"
                                       "  peck clearance: 0 mm\n"
                                       "  home: X -100, Y 0, Z 250 mm\n"
                                       "  code M101: bar feeder\n"));
    }

    void jsonGivesEveryValue() {
        storeTwo(QStringLiteral("Router")); // no machine of that name: none in use
        // A current name that fits no machine is no error: the status stays 0 and current is null.
        const CliRun none = runPelmar(QStringLiteral("machines"), {QStringLiteral("--json")});
        QCOMPARE(none.code, 0);
        QVERIFY(QJsonDocument::fromJson(none.out.toUtf8()).object().value("current").isNull());

        storeTwo(QStringLiteral("Drehbank Größe 2"));
        const CliRun r = runPelmar(QStringLiteral("machines"), {QStringLiteral("--json")});
        QCOMPARE(r.code, 0);
        const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
        QCOMPARE(o.value("current").toString(), QStringLiteral("Drehbank Größe 2"));
        const QJsonArray list = o.value("machines").toArray();
        // storeTwo has run more than once by now, so two entries also show that writing a machine
        // under a known name replaces it.
        QCOMPARE(list.size(), 2);
        const QJsonObject mill = list[0].toObject();
        QCOMPARE(mill.value("name").toString(), QStringLiteral("Mill"));
        QCOMPARE(mill.value("current").toBool(), false);
        QCOMPARE(mill.value("semicolon").toString(), QStringLiteral("comment"));
        QCOMPARE(mill.value("codes").toObject(), QJsonObject());
        const QJsonObject lathe = list[1].toObject();
        QCOMPARE(lathe.value("current").toBool(), true);
        QCOMPARE(lathe.value("rapid").toObject(),
                 (QJsonObject{{"x", 20000}, {"y", 1}, {"z", 8000.5}}));
        // The JSON form uses the fixed word end-of-block where the text form prints "end of
        // block".
        QCOMPARE(lathe.value("semicolon").toString(), QStringLiteral("end-of-block"));
        QCOMPARE(lathe.value("block_delete").toBool(), true);
        QCOMPARE(lathe.value("least_increment").toBool(), true);
        QCOMPARE(lathe.value("lathe_diameter").toBool(), true);
        QCOMPARE(lathe.value("peck_clearance").toDouble(), 0.0);
        QCOMPARE(lathe.value("home").toArray(), (QJsonArray{-100, 0, 250}));
        QCOMPARE(lathe.value("codes").toObject(), (QJsonObject{{"M101", "bar feeder"}}));
    }

    void aWrongCommandLine_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("unknown option") << QStringList{"--all"};
        // Mill is a stored machine, so the refusal is about giving an argument at all and not
        // about an unknown name.
        QTest::newRow("a name") << QStringList{"Mill"};
    }
    void aWrongCommandLine() {
        QFETCH(QStringList, args);
        // With machines stored, the status 1 for an empty list cannot come up, which leaves the
        // command line as the only cause of an error.
        storeTwo(QStringLiteral("Mill"));
        const CliRun r = runPelmar(QStringLiteral("machines"), args);
        QCOMPARE(r.code, 2);
        QCOMPARE(r.out, QString());
        QCOMPARE(r.errors.size(), 1);
    }
};

// The application object is created before the test object, and so before m_home is built.
QTEST_MAIN(tst_MachinesCommand)
#include "tst_MachinesCommand.moc"
