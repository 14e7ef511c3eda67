/*
 * Covers the search from the chooser's entries to the shown results, without a window.
 * chooserEntries turns the checked rows into entries of row number and name, and chosenRow finds
 * the row again from such an entry. refreshSearch combines an editor, a path, the entry and the
 * list into one SearchRefresh: a caption, what to do with the results, the scan and the report
 * lines. SearchResultsModel then shows a scan as rows. A MemoryEditor stands for the open
 * document.
 */
#include "searchlist/SearchItemList.h"
#include "searchlist/SearchRefresh.h"
#include "searchlist/SearchResultsModel.h"

#include "support/MemoryEditor.h"

#include <QtTest>

class tst_SearchRefresh : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chooserOffersCheckedRowsByPosition();
    void countLine_data();
    void countLine();
    void reportForAFilledDocument();
    void emptyDocumentPrompts();
    void noDocumentClearsBoth();
    void nothingPickedKeepsResults();
    void entryNamingNoRowFindsNothing();
    void chosenRowIsTheItemTheEntryNames_data();
    void chosenRowIsTheItemTheEntryNames();
    void modelShowsNodeTexts();
};

void tst_SearchRefresh::chooserOffersCheckedRowsByPosition() {
    const QStringList entries = chooserEntries(SearchItemList::builtIn());
    QCOMPARE(entries.size(), 20);
    QCOMPARE(entries.at(0), QStringLiteral("0 # Used"));
    // The number is the row in the list, not the place in the chooser: the fifth entry is row 8,
    // as unchecked rows are left out.
    QCOMPARE(entries.at(4), QStringLiteral("8 Circles"));
    QCOMPARE(entries.last(), QStringLiteral("36 XFTM"));

    SearchItemList odd;
    odd.append(QStringLiteral("Blank"), true);
    odd.append(QStringLiteral("Hidden = H ~  ~  ~ false ~ false"), false);
    QCOMPARE(chooserEntries(odd), QStringList{QStringLiteral("0 ")});
    QCOMPARE(chooserRow(QStringLiteral("12 Goto")), 12);
    QCOMPARE(chooserRow(QStringLiteral("Goto")), -1);
}

void tst_SearchRefresh::countLine_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("line");
    QTest::newRow("none") << "8 Circles" << 0 << "Circles Not Found";
    QTest::newRow("one") << "8 Circles" << 1 << "Circles Found 1 time";
    QTest::newRow("two") << "8 Circles" << 2 << "Circles Found 2 times";
    // The first 20 characters of the name are kept, so "Twenty-five characters" loses its last two
    // letters.
    QTest::newRow("25-character name cut to 20")
        << "40 Twenty-five characters" << 3 << "Twenty-five characte Found 3 times";
    QTest::newRow("Blank row") << "3 " << 0 << " Not Found";
}

void tst_SearchRefresh::countLine() {
    QFETCH(QString, entry);
    QFETCH(int, n);
    QTEST(countLineText(entry, n), "line");
}

void tst_SearchRefresh::reportForAFilledDocument() {
    // The first and the third line are circles, written in small letters. The result shows the
    // text in capitals, with line numbers counted from 1.
    MemoryEditor editor("dcir 5 = 0,0, .5\r\nx\r\nc7=1\r\n");
    const SearchRefresh r = refreshSearch(&editor, QStringLiteral("C:\\PARTS\\FLANGE.SRC"),
                                          QStringLiteral("8 Circles"), SearchItemList::builtIn());
    QCOMPARE(r.caption,
             std::optional<QString>(QStringLiteral("Pelmar Editor :C:\\PARTS\\FLANGE.SRC")));
    QCOMPARE(r.results, SearchRefresh::Results::Replace);
    QCOMPARE(r.scan.count(), 2);
    QCOMPARE(r.scan.nodeText(0), QStringLiteral("1       : DCIR 5 = 0,0, .5"));
    const QStringList details{
        "", "", "Results For:", "   C:\\PARTS\\FLANGE.SRC", "   ", "Circles Found 2 times"};
    QCOMPARE(r.details, details);
}

void tst_SearchRefresh::emptyDocumentPrompts() {
    MemoryEditor editor;
    const SearchRefresh r = refreshSearch(&editor, QStringLiteral("untitled1"),
                                          QStringLiteral("8 Circles"), SearchItemList::builtIn());
    // Replace with an empty scan removes the earlier results, and the report holds a prompt
    // instead of a "Not Found" line.
    QCOMPARE(r.results, SearchRefresh::Results::Replace);
    QCOMPARE(r.scan.count(), 0);
    QCOMPARE(r.details, (QStringList{"", "", "Open a .SRC File or Type", " Something to Begin"}));
}

void tst_SearchRefresh::noDocumentClearsBoth() {
    const SearchRefresh r =
        refreshSearch(nullptr, QString(), QStringLiteral("8 Circles"), SearchItemList::builtIn());
    QCOMPARE(r.results, SearchRefresh::Results::Clear);
    QVERIFY(!r.caption);
    QVERIFY(r.details.isEmpty());
}

void tst_SearchRefresh::nothingPickedKeepsResults() {
    MemoryEditor editor("c1\r\n");
    const SearchRefresh r =
        refreshSearch(&editor, QStringLiteral("A.SRC"), QString(), SearchItemList::builtIn());
    // Without an entry there is nothing to search for, so the earlier results stay, while the
    // caption is still set and the report is emptied.
    QCOMPARE(r.results, SearchRefresh::Results::Keep);
    QCOMPARE(r.caption, std::optional<QString>(QStringLiteral("Pelmar Editor :A.SRC")));
    QVERIFY(r.details.isEmpty());
}

void tst_SearchRefresh::entryNamingNoRowFindsNothing() {
    MemoryEditor editor("c1\r\n");
    SearchItemList list = SearchItemList::builtIn();
    list.remove(36);
    const SearchRefresh r =
        refreshSearch(&editor, QStringLiteral("A.SRC"), QStringLiteral("36 XFTM"), list);
    QCOMPARE(r.results, SearchRefresh::Results::Replace);
    QCOMPARE(r.scan.count(), 0);
    // The name in the report comes from the entry, as the row itself is gone.
    QCOMPARE(r.details.last(), QStringLiteral("XFTM Not Found"));
}

// The chooser is filled at start and after OK only; the list may have changed since.
void tst_SearchRefresh::chosenRowIsTheItemTheEntryNames_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("row");
    QTest::newRow("list as filled") << u""_qs << u"1 $ Used"_qs << 1;
    // The number alone does not find the row: with row 0 removed, "$ Used" stands at 0 although
    // the entry says 1.
    QTest::newRow("a row above deleted") << u"remove 0"_qs << u"1 $ Used"_qs << 0;
    QTest::newRow("the row moved down") << u"move 3 36"_qs << u"3 Base"_qs << 36;
    QTest::newRow("the row moved up") << u"move 36 0"_qs << u"36 XFTM"_qs << 0;
    QTest::newRow("the row deleted") << u"remove 36"_qs << u"36 XFTM"_qs << -1;
    // Row 1 still exists, but under another name, so it no longer counts as the chosen item.
    QTest::newRow("the row renamed") << u"rename 1"_qs << u"1 $ Used"_qs << -1;
    // An entry has to start with a number; without one the result is -1, though a row called Base
    // exists.
    QTest::newRow("no position") << u""_qs << u"Base"_qs << -1;
}

void tst_SearchRefresh::chosenRowIsTheItemTheEntryNames() {
    QFETCH(QString, change);
    QFETCH(QString, entry);
    QFETCH(int, row);
    SearchItemList list = SearchItemList::builtIn();
    // change is a small command: a word, then one or two row numbers. An empty text still splits
    // into one empty word, so words[0] exists and no branch is taken.
    const QStringList words = change.split(u' ');
    if (words[0] == u"remove")
        list.remove(words[1].toInt());
    else if (words[0] == u"move")
        list.move(words[1].toInt(), words[2].toInt());
    else if (words[0] == u"rename")
        list.setText(words[1].toInt(), QStringLiteral("Dollars = $ ~  ~  ~ false ~ false"));
    QCOMPARE(chosenRow(entry, list), row);
}

void tst_SearchRefresh::modelShowsNodeTexts() {
    QByteArray text;
    for (int i = 1; i <= 200000; ++i)
        text += "C" + QByteArray::number(i) + "=X1,Y1\r\n";
    MemoryEditor editor(text);
    SearchResultsModel model;
    model.setResult(refreshSearch(&editor, QStringLiteral("A.SRC"), QStringLiteral("8 Circles"),
                                  SearchItemList::builtIn())
                        .scan);
    QCOMPARE(model.rowCount(), 200000);
    QCOMPARE(model.index(9).data().toString(), QStringLiteral("10     : C10=X1,Y1"));
    QCOMPARE(model.index(199999).data().toString(), QStringLiteral("200000 : C200000=X1,Y1"));
    QVERIFY(!model.index(0).flags().testFlag(Qt::ItemIsEditable));
    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

QTEST_GUILESS_MAIN(tst_SearchRefresh)
#include "tst_SearchRefresh.moc"
