/*
 * Checks how the search list is stored and read back through a SettingsStore on a file in a
 * temporary directory. The list is spread over three sections: the total, the item texts by
 * number, and the check marks with a count of their own. Some tests write these entries by hand
 * and call LoadSearchItems, others call SaveSearchItems and look at the stored entries or load
 * them again. The last one checks how the stored click text chooses the click mode at startup.
 */
#include "searchlist/ResultNavigation.h"
#include "searchlist/SearchItemList.h"
#include "searchlist/SearchItemStore.h"
#include "settings/SettingsStore.h"

#include <QTemporaryDir>
#include <QtTest>

class tst_SearchItemStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void noStoredListKeepsBuiltIn();
    void storedListWithoutMarksIsUnchecked();
    void missingItemTextsReadBlank();
    void aHugeTotalReadsTheItemsThatAreThere();
    void marksAreCutToRowsAndOnlyOneChecks();
    void saveTenAfterThirtySevenLeavesOldTexts();
    void saveWritesStoredForms();
    void startupClickMode_data();
    void startupClickMode();

private:
    QString storePath() const { return m_dir->filePath(QStringLiteral("settings.reg")); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_SearchItemStore::init() {
    // Qt Test calls init before each test function and each data row, so each starts on an empty
    // directory. Replacing the pointer deletes the directory of the one before.
    m_dir = std::make_unique<QTemporaryDir>();
}

void tst_SearchItemStore::noStoredListKeepsBuiltIn() {
    SettingsStore store(storePath());
    store.WriteText(QStringLiteral("Options Settings"), QStringLiteral("CheckBox5_Checked"),
                    QStringLiteral("True"));
    store.WriteText(QStringLiteral("Search Items\\count"), QStringLiteral("total"),
                    QStringLiteral("not a number"));
    SearchItemList list = SearchItemList::builtIn();
    const LoadedSearchItems loaded = LoadSearchItems(store, list);
    // A total that is no number counts as no stored list. The list passed in then stays as it was,
    // and the click text comes back empty although "True" is stored.
    QVERIFY(!loaded.storedListExists);
    QVERIFY(loaded.singleClickText.isEmpty());
    QCOMPARE(list, SearchItemList::builtIn());
}

void tst_SearchItemStore::storedListWithoutMarksIsUnchecked() {
    SettingsStore store(storePath());
    store.WriteNumber(QStringLiteral("Search Items\\count"), QStringLiteral("total"), 2);
    store.WriteText(QStringLiteral("Search Items"), QStringLiteral("Item0"),
                    QStringLiteral("A = X ~  ~  ~ false ~ false"));
    store.WriteText(QStringLiteral("Search Items"), QStringLiteral("Item1"),
                    QStringLiteral("B = Y ~  ~  ~ false ~ false"));
    store.WriteText(QStringLiteral("Options Settings"), QStringLiteral("CheckBox5_Checked"),
                    QStringLiteral("True"));

    SearchItemList list = SearchItemList::builtIn();
    const LoadedSearchItems loaded = LoadSearchItems(store, list);
    QVERIFY(loaded.storedListExists);
    QCOMPARE(loaded.singleClickText, QStringLiteral("True"));
    // The stored rows replace the 37 built-in ones. No marks were written, and the new rows must
    // not inherit a mark from the rows they replace.
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.text(1), QStringLiteral("B = Y ~  ~  ~ false ~ false"));
    QVERIFY(!list.isChecked(0));
    QVERIFY(!list.isChecked(1));
}

void tst_SearchItemStore::missingItemTextsReadBlank() {
    SettingsStore store(storePath());
    store.WriteNumber(QStringLiteral("Search Items\\count"), QStringLiteral("total"), 4);
    store.WriteText(QStringLiteral("Search Items"), QStringLiteral("Item0"),
                    QStringLiteral("A = X ~  ~  ~ false ~ false"));
    store.WriteText(QStringLiteral("Search Items"), QStringLiteral("Item2"),
                    QStringLiteral("C = Z ~  ~  ~ false ~ false"));
    SearchItemList list;
    const LoadedSearchItems loaded = LoadSearchItems(store, list);
    // A stored list without the click setting gives "false" in small letters, not the empty text
    // returned when there is no list.
    QCOMPARE(loaded.singleClickText, QStringLiteral("false"));
    // A gap reads "Blank"; the list ends with the last item that is there.
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.text(1), QStringLiteral("Blank"));
    QVERIFY(list.item(1).name.isEmpty());
    QCOMPARE(list.item(2).name, QStringLiteral("C"));
}

void tst_SearchItemStore::aHugeTotalReadsTheItemsThatAreThere() {
    SettingsStore store(storePath());
    // This is the largest signed 32-bit number, so the total can serve only as a limit; reserving
    // memory or adding rows by it would not be workable. Two texts are there, so two rows come
    // out.
    store.WriteText(QStringLiteral("Search Items\\count"), QStringLiteral("total"),
                    QStringLiteral("2147483647"));
    for (int i = 0; i < 2; ++i)
        store.WriteText(QStringLiteral("Search Items"), QStringLiteral("Item%1").arg(i),
                        QStringLiteral("N%1 = X ~  ~  ~ false ~ false").arg(i));
    SearchItemList list;
    QVERIFY(LoadSearchItems(store, list).storedListExists);
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.item(1).name, QStringLiteral("N1"));
}

void tst_SearchItemStore::marksAreCutToRowsAndOnlyOneChecks() {
    SettingsStore store(storePath());
    store.WriteNumber(QStringLiteral("Search Items\\count"), QStringLiteral("total"), 3);
    for (int i = 0; i < 3; ++i)
        store.WriteText(QStringLiteral("Search Items"), QStringLiteral("Item%1").arg(i),
                        QStringLiteral("N%1 = X ~  ~  ~ false ~ false").arg(i));
    const QString marks = QStringLiteral("TOptionsFormListBox1");
    // Nine marks are announced for three rows. Item3 is set but has no row, so it must not add
    // one, and the "2" of Item1 does not check its row.
    store.WriteNumber(marks, QStringLiteral("Count"), 9);
    store.WriteText(marks, QStringLiteral("Item0"), QStringLiteral("1"));
    store.WriteText(marks, QStringLiteral("Item1"), QStringLiteral("2"));
    store.WriteText(marks, QStringLiteral("Item2"), QStringLiteral("1"));
    store.WriteText(marks, QStringLiteral("Item3"), QStringLiteral("1"));
    SearchItemList list;
    LoadSearchItems(store, list);
    QCOMPARE(list.count(), 3);
    QVERIFY(list.isChecked(0));
    QVERIFY(!list.isChecked(1));
    QVERIFY(list.isChecked(2));
}

void tst_SearchItemStore::saveTenAfterThirtySevenLeavesOldTexts() {
    {
        // Each block ends the life of its store before the next one opens the same file, so the
        // later steps depend on what reached the file.
        SettingsStore store(storePath());
        SaveSearchItems(store, SearchItemList::builtIn());
    }
    SearchItemList ten;
    for (int i = 0; i < 10; ++i)
        ten.append(QStringLiteral("Item %1 = P%1 ~  ~  ~ true ~ false").arg(i), i % 2 == 0);
    {
        SettingsStore store(storePath());
        SaveSearchItems(store, ten);
        // Saving ten items leaves older texts such as Item36 in place; the new total of 10 keeps
        // them out of the next load. The marks are rewritten whole: the 11 entries are Count and
        // ten marks, with none left from the 37 of before.
        QCOMPARE(store.ReadText(QStringLiteral("Search Items"), QStringLiteral("Item36"), {}),
                 SearchItemList::builtIn().text(36));
        QCOMPARE(store.ListSection(QStringLiteral("TOptionsFormListBox1")).size(), 11);
    }
    SettingsStore reopened(storePath());
    SearchItemList list = SearchItemList::builtIn();
    QVERIFY(LoadSearchItems(reopened, list).storedListExists);
    QCOMPARE(list, ten);
}

void tst_SearchItemStore::saveWritesStoredForms() {
    SearchItemList list;
    // Text that does not follow the item form has to be stored as it stands, not parsed and
    // rebuilt.
    list.append(QStringLiteral("Odd text without separators"), true);
    list.append(QStringLiteral("Base = BASE ~  ~  ~ false ~ false"), false);
    SettingsStore store(storePath());
    SaveSearchItems(store, list);
    const SettingsStore::Values marks = store.ListSection(QStringLiteral("TOptionsFormListBox1"));
    const SettingsStore::Values expected{{"Count", "2"}, {"Item0", "1"}, {"Item1", "0"}};
    QCOMPARE(marks, expected);
    QCOMPARE(store.ReadText(QStringLiteral("Search Items\\count"), QStringLiteral("total"), {}),
             QStringLiteral("2"));
    QCOMPARE(store.ReadText(QStringLiteral("Search Items"), QStringLiteral("Item0"), {}),
             QStringLiteral("Odd text without separators"));
}

void tst_SearchItemStore::startupClickMode_data() {
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("single");
    QTest::newRow("True with a stored list") << true << "True" << true;
    // Case counts: "true" does not select single click.
    QTest::newRow("lower-case true") << true << "true" << false;
    QTest::newRow("True without a stored list") << false << "True" << false;
    QTest::newRow("False") << true << "False" << false;
}

void tst_SearchItemStore::startupClickMode() {
    QFETCH(bool, stored);
    QFETCH(QString, text);
    QFETCH(bool, single);
    // The leading :: reaches the function under test, since inside this class the bare name means
    // the slot itself.
    QCOMPARE(::startupClickMode(stored, text) == ResultClickMode::SingleClick, single);
}

QTEST_GUILESS_MAIN(tst_SearchItemStore)
#include "tst_SearchItemStore.moc"
