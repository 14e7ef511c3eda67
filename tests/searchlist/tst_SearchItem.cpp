/*
 * Checks how search items move between their text form, a name, three patterns and two flags
 * joined by " = " and " ~ ", and the SearchItem fields. The built-in list is pinned by texts,
 * count and check marks, and its items must survive building and parsing unchanged. Odd texts then
 * fix what the parser and ChooserName do when separators or blanks are missing.
 */
#include "searchlist/SearchItem.h"
#include "searchlist/SearchItemList.h"

#include <QtTest>

class tst_SearchItem : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void builtInListInOrder();
    void roundTripOfBuiltInItems();
    void parseOddTexts_data();
    void parseOddTexts();
    void chooserName_data();
    void chooserName();
    void trimRemovesControlCharacters();
};

void tst_SearchItem::builtInListInOrder() {
    const SearchItemList list = SearchItemList::builtIn();
    // Order and count matter beyond this list: pelmar scan accepts a position, so an item inserted
    // in the middle would shift the numbers of those after it.
    QCOMPARE(list.count(), 37);
    QCOMPARE(list.text(0), QStringLiteral("# Used = # ~  ~  ~ true ~ true"));
    QCOMPARE(list.text(3), QStringLiteral("Base = BASE ~  ~  ~ false ~ false"));
    QCOMPARE(list.text(8), QStringLiteral("Circles = DCIR ~ DC ~ C ~ true ~ false"));
    QCOMPARE(list.text(35), QStringLiteral("Variables = DVR ~ DV ~ V ~ true ~ true"));
    QCOMPARE(list.text(36), QStringLiteral("XFTM = XFTM ~  ~  ~ false ~ false"));

    QList<int> checked;
    for (int i = 0; i < list.count(); ++i)
        if (list.isChecked(i))
            checked << i;
    // These are the positions checked from the start, 20 of the 37.
    const QList<int> expected{0,  1,  2,  5,  8,  9,  11, 12, 13, 14,
                              16, 17, 21, 23, 26, 28, 33, 34, 35, 36};
    QCOMPARE(checked, expected);
}

void tst_SearchItem::roundTripOfBuiltInItems() {
    for (const SearchItem& item : builtInSearchItems()) {
        const QString text = BuildItemText(item);
        const SearchItem back = ParseItemText(text);
        QCOMPARE(back.name, item.name);
        QCOMPARE(back.patterns, item.patterns);
        QCOMPARE(back.withNumber, item.withNumber);
        QCOMPARE(back.anywhere, item.anywhere);
        // Comparing the rebuilt text as well catches a change in separators or flag words that the
        // parser would tolerate.
        QCOMPARE(BuildItemText(back), text);
        QCOMPARE(ChooserName(text), item.name);
    }
}

void tst_SearchItem::parseOddTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("patterns");
    QTest::addColumn<bool>("withNumber");
    QTest::addColumn<bool>("anywhere");

    QTest::newRow("circles") << "Circles = DCIR ~ DC ~ C ~ true ~ false"
                             << "Circles" << QStringList{"DCIR", "DC", "C"} << true << false;
    // Flag words are read without regard to case or blanks around them.
    QTest::newRow("flag words in capitals") << "Do = DO# ~ DO ~  ~ TRUE ~  True "
                                            << "Do" << QStringList{"DO#", "DO", ""} << true << true;
    QTest::newRow("Blank") << "Blank"
                           << "" << QStringList{"", "", ""} << false << false;
    // Without an equals sign the name stays empty and the first pattern starts at the beginning of
    // the text.
    QTest::newRow("no equals sign") << "Feed IPR ~ IPM ~  ~ true ~ true"
                                    << "" << QStringList{"Feed IPR", "IPM", ""} << true << true;
    // The last flag is taken from what is left after the other fields, so a lone "true" sets
    // anywhere and no pattern.
    QTest::newRow("no tilde, rest ends in the last flag")
        << "Odd = true"
        << "Odd" << QStringList{"", "", ""} << false << true;
    // The first equals sign ends the name; the second one belongs to the first pattern.
    QTest::newRow("name holding an equals sign")
        << "A=B = C ~ D ~ E ~ true ~ true"
        << "A" << QStringList{"B = C", "D", "E"} << true << true;
    // A character is lost where a blank is expected: AB gives A, CD gives D and EF gives F. The
    // flag loses one too and no longer reads as true, so withNumber is false.
    QTest::newRow("separators without blanks drop a field character")
        << "X=AB~CD~EF~true~false"
        << "X" << QStringList{"A", "D", "F"} << false << false;
    QTest::newRow("flag words with other text")
        << "N = P ~  ~  ~ yes ~ truely"
        << "N" << QStringList{"P", "", ""} << false << false;
}

void tst_SearchItem::parseOddTexts() {
    QFETCH(QString, text);
    const SearchItem item = ParseItemText(text);
    QTEST(item.name, "name");
    QFETCH(QStringList, patterns);
    QCOMPARE(QStringList(item.patterns.begin(), item.patterns.end()), patterns);
    QTEST(item.withNumber, "withNumber");
    QTEST(item.anywhere, "anywhere");
    // The text holds no check mark, so a parsed item starts unchecked.
    QVERIFY(!item.checked);
}

void tst_SearchItem::chooserName_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("built text") << "Tool Changes = ATCHG ~ MTCHG ~ DO10 ~ false ~ false"
                                << "Tool Changes";
    // One character before the equals sign is cut and nothing else is trimmed: both leading blanks
    // and one of the two trailing ones stay.
    QTest::newRow("not trimmed") << "  Padded  = X"
                                 << "  Padded ";
    // The character before the equals sign is dropped whatever it is, here the t.
    QTest::newRow("no blank before equals") << "Tight= X"
                                            << "Tigh";
    QTest::newRow("Blank") << "Blank"
                           << "";
}

void tst_SearchItem::chooserName() {
    QFETCH(QString, text);
    QTEST(ChooserName(text), "name");
}

void tst_SearchItem::trimRemovesControlCharacters() {
    // Blanks and control characters go from both ends, but the blank between X and Y stays.
    QCOMPARE(trimControl(QStringLiteral("\t\r\n X Y \x01\x1f")), QStringLiteral("X Y"));
    QCOMPARE(trimControl(QStringLiteral("\t \n")), QString());
}

QTEST_GUILESS_MAIN(tst_SearchItem)
#include "tst_SearchItem.moc"
