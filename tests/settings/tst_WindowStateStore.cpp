/*
 * Exercises a store that copies a window's placement and a set of control values into one settings
 * section and back. TestWindow plays the window and Controls holds the values; bind() registers a
 * getter and a setter for each value, so restore() writes into the Controls and save() reads from
 * it. The order that works is bind, restore, change, save, since a save before any restore writes
 * nothing. Results are checked through the raw SettingsStore, through a second store that reads
 * them back, or both.
 */
#include "settings/SettingsStore.h"
#include "settings/WindowStateStore.h"

#include <QtTest>

#include <stdexcept>

using State = WindowStateStore::ShowState;
using Rect = WindowStateStore::Rect;

// The data tables pass ShowState through QVariant, which needs this declaration at global scope,
// outside the unnamed namespace below.
Q_DECLARE_METATYPE(WindowStateStore::ShowState)

namespace {

/// Stands in for the window a store is attached to.
struct TestWindow : WindowStateStore::Window {
    // The four numbers are left, top, right and bottom edges, not a width and height: this window
    // is 400 wide and 300 high.
    Rect rect{10, 20, 410, 320};
    State state = State::Normal;
    bool canResize = true;
    // The screen size becomes part of value names such as NormPos(1024x768), so the names expected
    // in the tests depend on these two numbers.
    QSize screen{1024, 768};

    Rect normalRect() const override { return rect; }
    State showState() const override { return state; }
    bool resizable() const override { return canResize; }
    QSize screenSize() const override { return screen; }
    void setNormalRect(const Rect& r) override { rect = r; }
    void setShowState(State s) override { state = s; }
};

/// A window's controls: the values its store keeps.
struct Controls {
    bool checked = false;
    int width = 193;
    QString text = QStringLiteral("Plunge Mill");
    // An index into kDirections, so 2 stands for hdDownRight.
    int direction = 2;
    // The top bit is set, so the value is negative as a qint32: 0x8000000F is -2147483633.
    qint32 color = qint32(0x8000000F);
    StoredFont font;
    QStringList history;
    // Has to be one of the four pages the setter in bind() accepts, or a saved default could not
    // be restored.
    QString page = QStringLiteral("ExplorTab");
};

// The position in this list is the enum's number: a direction of 1 is stored as the text hdUpLeft.
// Reordering the names changes what stored settings mean.
const QStringList kDirections{"hdUpRight", "hdUpLeft", "hdDownRight", "hdDownLeft"};
const QString kSection = QStringLiteral("Main Settings");

// Registers every control value with the store. The lambdas hold c by reference, so c must still
// be alive at each restore and save, and assigning a whole new Controls to it is seen by the
// store. The dot in a name is stored as an underscore, as in PelmarStuff_Checked. The order of the
// calls matters too: it is the order in which the values are written.
void bind(WindowStateStore& s, Controls& c) {
    s.addBool(
        "PelmarStuff.Checked", [&] { return c.checked; }, [&](bool v) { c.checked = v; });
    s.addInt(
        "PelmarPage.Width", [&] { return c.width; }, [&](int v) { c.width = v; });
    s.addText(
        "FindTxt.Text", [&] { return c.text; }, [&](const QString& v) { c.text = v; });
    // Stored by name rather than by number; a stored name that is not in the list leaves the
    // direction as it was.
    s.addEnum(
        "DanHint1.HintDirection", kDirections, [&] { return c.direction; },
        [&](int v) { c.direction = v; });
    s.addColor(
        "ComboBox1.Color", [&] { return c.color; }, [&](qint32 v) { c.color = v; });
    // One font spreads over seven stored values, from FButton1_FontCharset to FButton1_FontStyle,
    // and each is read by itself, so a bad style does not lose the size.
    s.addFont(
        "FButton1.Font", [&] { return c.font; }, [&](const StoredFont& f) { c.font = f; });
    // A list does not sit among the other values but in a section of its own, Main
    // Settings.FindTxt_Items, as Count, Item0, Item1 and so on.
    s.addStrings(
        "FindTxt.Items", [&] { return c.history; }, [&](const QStringList& v) { c.history = v; });
    s.addReference(
        "PelmarPage.ActivePage", [&] { return c.page; },
        [&](const QString& v) {
            // Refuses unknown pages by throwing, which lets failedPropertySkipsToNext() check that
            // a setter's exception does not stop the rest of the restore.
            if (v != "ExplorTab" && v != "SearchTab" && v != "FileSearch" && v != "AssTab")
                throw std::invalid_argument("no such page");
            c.page = v;
        });
}

} // namespace

class tst_WindowStateStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row, so no row sees the
    // settings file of another. emplace() destroys the previous folder, with its files, before
    // making the new one.
    void init() { m_dir.emplace(); }
    void placementRoundTrip_data();
    void placementRoundTrip();
    void placementReading_data();
    void placementReading();
    void propertiesRoundTrip();
    void stringListsErasedWhenEmpty();
    void stringListKeyMissingOrEmptyLeavesList_data();
    void stringListKeyMissingOrEmptyLeavesList();
    void nothingWrittenBeforeRestore();
    void destructionSavesUnlessSavedSinceRestore();
    void failedPropertySkipsToNext();
    void otherErrorsAreReported();
    void storedValuesAreReadWithinBounds_data();
    void storedValuesAreReadWithinBounds();
    void valuesAreWrittenInTheOrderOfTheList();

private:
    // Valid only once init() has run, because m_dir is empty until then.
    QString file() const { return m_dir->filePath("settings.reg"); }
    std::optional<QTemporaryDir> m_dir;
};

// These are the numbers a save writes. Reading accepts more of them, as placementReading_data()
// shows.
void tst_WindowStateStore::placementRoundTrip_data() {
    QTest::addColumn<State>("state");
    QTest::addColumn<int>("showCmd");
    QTest::newRow("normal") << State::Normal << 1;
    QTest::newRow("minimised") << State::Minimised << 2;
    QTest::newRow("maximised") << State::Maximised << 3;
}

void tst_WindowStateStore::placementRoundTrip() {
    QFETCH(State, state);
    QFETCH(int, showCmd);
    {
        // The block ends the first settings object and its store, so what follows has to come from
        // the file.
        SettingsStore settings(file());
        TestWindow w;
        WindowStateStore store(settings, kSection, &w);
        // Needed even though there is nothing to read yet: without a restore, save() would write
        // nothing.
        store.restore();
        w.rect = {5, 6, 805, 606};
        w.state = state;
        store.save();
    }
    SettingsStore settings(file());
    // The fallback of -1 matches no row, so a missing value fails the comparison instead of
    // passing by chance.
    QCOMPARE(settings.ReadNumber(kSection, "ShowCmd", -1), showCmd);
    QCOMPARE(settings.ReadText(kSection, "NormPos", ""), "5,6,805,606");
    QCOMPARE(settings.ReadText(kSection, "NormPos(1024x768)", ""), "5,6,805,606");
    // The two fallbacks differ on purpose: if neither value had been written, an empty text would
    // meet a question mark and the check would fail.
    QCOMPARE(settings.ReadText(kSection, "MinMaxPos(1024x768)", ""),
             settings.ReadText(kSection, "MinMaxPos", "?"));
    // A plain save() stores 0 here, while saveDestroying() stores 1.
    QCOMPARE(settings.ReadText(kSection, "Visible", ""), "0");

    // A new window starts at 10,20,410,320 and Normal, so the saved rectangle can only come from
    // the restore.
    TestWindow w;
    WindowStateStore store(settings, kSection, &w);
    store.restore();
    QCOMPARE(w.rect, (Rect{5, 6, 805, 606}));
    QCOMPARE(w.state, state);
}

void tst_WindowStateStore::placementReading_data() {
    QTest::addColumn<QStringList>("stored"); // name=value pairs
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<Rect>("rect");
    QTest::addColumn<State>("state");
    const Rect before{10, 20, 410, 320};
    // The name with the current screen size wins, although the plain one was stored first.
    QTest::newRow("screen-size name first")
        << QStringList{"NormPos=1,2,101,102", "NormPos(1024x768)=3,4,203,204"} << true
        << Rect{3, 4, 203, 204} << State::Normal;
    // A placement kept for 800x600 is not used on a 1024x768 screen; the plain name is the
    // fallback.
    QTest::newRow("plain name for another screen size")
        << QStringList{"NormPos(800x600)=3,4,203,204", "NormPos=1,2,101,102"} << true
        << Rect{1, 2, 101, 102} << State::Normal;
    QTest::newRow("blanks separate numbers")
        << QStringList{"NormPos=7 8  307, 208"} << true << Rect{7, 8, 307, 208} << State::Normal;
    // Left and right are both 300, which leaves no width, so the whole rectangle is dropped and
    // the window stays where it was.
    QTest::newRow("left not less than right ignored")
        << QStringList{"NormPos=300,8,300,208"} << true << before << State::Normal;
    QTest::newRow("not four numbers ignored")
        << QStringList{"NormPos=1,2,x,4"} << true << before << State::Normal;
    // The stored 70,80 corner is ignored. The window keeps its size of 400 by 300, so the new
    // edges are 50+400=450 and 60+300=360.
    QTest::newRow("fixed size takes the position only")
        << QStringList{"NormPos=50,60,70,80"} << false << Rect{50, 60, 450, 360} << State::Normal;
    // Several numbers lead to the same state when read, though a save writes only 1 for Normal and
    // 2 for Minimised.
    for (int cmd : {5, 9})
        QTest::addRow("ShowCmd %d normal", cmd)
            << QStringList{QString("ShowCmd=%1").arg(cmd)} << true << before << State::Normal;
    for (int cmd : {2, 6, 7})
        QTest::addRow("ShowCmd %d minimised", cmd)
            << QStringList{QString("ShowCmd=%1").arg(cmd)} << true << before << State::Minimised;
    QTest::newRow("ShowCmd 3 maximised")
        << QStringList{"ShowCmd=3"} << true << before << State::Maximised;
    // The expected Maximised is the state the test function gives the window beforehand, not
    // something that 4 asks for.
    QTest::newRow("ShowCmd 4 leaves the state")
        << QStringList{"ShowCmd=4"} << true << before << State::Maximised;
}

void tst_WindowStateStore::placementReading() {
    QFETCH(QStringList, stored);
    QFETCH(bool, resizable);
    QFETCH(Rect, rect);
    QFETCH(State, state);
    SettingsStore settings(file());
    // Splits at the first equals sign only; everything after it is the value.
    for (const QString& pair : stored)
        settings.WriteText(kSection, pair.section('=', 0, 0), pair.section('=', 1));
    TestWindow w;
    w.canResize = resizable;
    // The other rows start from Normal. Starting there with ShowCmd 4 would not show whether the
    // state was left alone or set to Normal.
    if (QByteArray(QTest::currentDataTag()).contains("ShowCmd 4"))
        w.state = State::Maximised;
    WindowStateStore store(settings, kSection, &w);
    store.restore();
    QCOMPARE(w.rect, rect);
    QCOMPARE(w.state, state);
}

void tst_WindowStateStore::propertiesRoundTrip() {
    Controls saved;
    saved.checked = true;
    saved.width = 250;
    saved.text = "G01 X10";
    saved.direction = 1;
    // The same bits as the text -2147483643 expected in the file below.
    saved.color = qint32(0x80000005);
    // In order: character set, colour, height, name, pitch, size and style. The colour 0x800000 is
    // stored in decimal, as 8388608.
    saved.font = StoredFont{0,
                            0x800000,
                            -13,
                            "Courier New",
                            StoredFont::Pitch::Fixed,
                            10,
                            FontStyle::Bold | FontStyle::Italic};
    // The empty entry in the middle must keep its place, which it does as an Item1 with empty
    // text.
    saved.history = QStringList{"DCIR", "", "TOOL 5"};
    saved.page = "AssTab";
    {
        SettingsStore settings(file());
        WindowStateStore store(settings, kSection);
        Controls c;
        bind(store, c);
        store.restore();
        // Changes the object the lambdas already refer to, after restore(), so that save() picks
        // up all the new values at once.
        c = saved;
        store.save();
    }
    SettingsStore settings(file());
    const QList<QPair<QString, QString>> expected{
        {"PelmarStuff_Checked", "True"},      {"PelmarPage_Width", "250"},
        {"FindTxt_Text", "G01 X10"},          {"DanHint1_HintDirection", "hdUpLeft"},
        {"ComboBox1_Color", "-2147483643"},   {"FButton1_FontCharset", "0"},
        {"FButton1_FontColor", "8388608"},    {"FButton1_FontHeight", "-13"},
        {"FButton1_FontName", "Courier New"}, {"FButton1_FontPitch", "fpFixed"},
        {"FButton1_FontSize", "10"},          {"FButton1_FontStyle", "[fsBold,fsItalic]"},
        {"PelmarPage_ActivePage", "AssTab"},
    };
    // Compares the whole section, so an extra value or another order fails as well. No window is
    // attached here, hence no placement values, and the list is absent because it has its own
    // section.
    QCOMPARE(settings.ListSection(kSection), expected);
    QCOMPARE(settings.ListSection("Main Settings.FindTxt_Items"),
             (SettingsStore::Values{
                 {"Count", "3"}, {"Item0", "DCIR"}, {"Item1", ""}, {"Item2", "TOOL 5"}}));
    // The program's own reads use other letter cases than the store writes.
    QCOMPARE(settings.ReadNumber(kSection, "FButton1_Fontcolor", 0), 8388608);
    QCOMPARE(settings.ReadText(kSection, "FButton1_Fontstyle", ""), "[fsBold,fsItalic]");

    WindowStateStore store(settings, kSection);
    Controls c;
    bind(store, c);
    store.restore();
    QCOMPARE(c.checked, saved.checked);
    QCOMPARE(c.width, saved.width);
    QCOMPARE(c.text, saved.text);
    QCOMPARE(c.direction, saved.direction);
    QCOMPARE(c.color, saved.color);
    QVERIFY(c.font == saved.font);
    QCOMPARE(c.history, saved.history);
    QCOMPARE(c.page, saved.page);
}

void tst_WindowStateStore::stringListsErasedWhenEmpty() {
    SettingsStore settings(file());
    WindowStateStore store(settings, kSection);
    Controls c;
    bind(store, c);
    store.restore();
    // Three items, then one, then none: each save has to remove what the one before left behind.
    // If Item1 and Item2 survived the second save, the comparison below would find them.
    c.history = QStringList{"a", "b", "c"};
    store.save();
    c.history = QStringList{"z"};
    store.save();
    QCOMPARE(settings.ListSection("Main Settings.FindTxt_Items"),
             (SettingsStore::Values{{"Count", "1"}, {"Item0", "z"}}));
    c.history.clear();
    store.save();
    // Opens the file anew, so the check is on what was written and not on what the first settings
    // object remembers.
    QVERIFY(!SettingsStore(file()).sectionExists("Main Settings.FindTxt_Items"));
}

void tst_WindowStateStore::stringListKeyMissingOrEmptyLeavesList_data() {
    QTest::addColumn<bool>("makeKey");
    QTest::newRow("key missing") << false;
    QTest::newRow("key empty") << true;
}

void tst_WindowStateStore::stringListKeyMissingOrEmptyLeavesList() {
    QFETCH(bool, makeKey);
    SettingsStore settings(file());
    // A Count of 0 creates the section without any items, the counterpart of a section that does
    // not exist.
    if (makeKey)
        settings.WriteText("Main Settings.FindTxt_Items", "Count", "0");
    WindowStateStore store(settings, kSection);
    Controls c;
    // Stands for a list the program fills in itself; neither a missing nor an empty section may
    // clear it.
    c.history = QStringList{"built in"};
    bind(store, c);
    store.restore();
    QCOMPARE(c.history, QStringList{"built in"});
}

void tst_WindowStateStore::nothingWrittenBeforeRestore() {
    {
        SettingsStore settings(file());
        TestWindow w;
        WindowStateStore store(settings, kSection, &w);
        Controls c;
        bind(store, c);
        // Both ways of saving are tried, with values bound and a window attached, so there would
        // be something to write.
        store.save();
        store.saveDestroying();
    }
    // Checked after the block, so that the destructors of the store and the settings have run too.
    QVERIFY(!QFile::exists(file()));
}

void tst_WindowStateStore::destructionSavesUnlessSavedSinceRestore() {
    SettingsStore settings(file());
    TestWindow w;
    WindowStateStore store(settings, kSection, &w);
    Controls c;
    bind(store, c);

    store.restore();
    c.width = 300;
    // Nothing was saved since the restore, so this call writes the values itself and marks the
    // section with Visible 1.
    store.saveDestroying();
    QCOMPARE(settings.ReadText(kSection, "Visible", ""), "1");
    QCOMPARE(settings.ReadNumber(kSection, "PelmarPage_Width", 0), 300);

    // Starts a new round: the save made before this restore no longer counts.
    store.restore();
    c.width = 400;
    store.save();
    QCOMPARE(settings.ReadText(kSection, "Visible", ""), "0");
    c.width = 500;
    // Has no effect after the save() above. The width stays 400 although the control now holds
    // 500, and Visible keeps its 0.
    store.saveDestroying();
    QCOMPARE(settings.ReadText(kSection, "Visible", ""), "0");
    QCOMPARE(settings.ReadNumber(kSection, "PelmarPage_Width", 0), 400);
}

void tst_WindowStateStore::failedPropertySkipsToNext() {
    SettingsStore settings(file());
    // Each bad value fails in its own way: an unknown page, a text that is no boolean, one that is
    // no number, an unknown direction and an unknown font style. The font size and the search text
    // are good and must still arrive.
    settings.WriteText(kSection, "PelmarPage_ActivePage", "NoSuchTab");
    settings.WriteText(kSection, "PelmarStuff_Checked", "Maybe");
    settings.WriteText(kSection, "PelmarPage_Width", "wide");
    settings.WriteText(kSection, "DanHint1_HintDirection", "hdSideways");
    settings.WriteText(kSection, "FButton1_FontStyle", "[fsHeavy]");
    settings.WriteText(kSection, "FButton1_FontSize", "12");
    settings.WriteText(kSection, "FindTxt_Text", "after the failures");
    QStringList errors;
    WindowStateStore store(settings, kSection);
    store.setErrorHandler([&](const QString& e) { errors << e; });
    Controls c;
    // Registered before bind(), so the throwing setter comes ahead of all the values that have to
    // be restored after it.
    store.addInt(
        "Broken.Value", [] { return 0; }, [](int) { throw std::runtime_error("cannot set"); });
    bind(store, c);
    settings.WriteText(kSection, "Broken_Value", "1");
    store.restore();
    const Controls defaults;
    QCOMPARE(c.page, defaults.page);
    QCOMPARE(c.checked, defaults.checked);
    QCOMPARE(c.width, defaults.width);
    QCOMPARE(c.direction, defaults.direction);
    QCOMPARE(c.font.style, defaults.font.style);
    QCOMPARE(c.font.size, 12);
    QCOMPARE(c.text, "after the failures");
    // A value that cannot be restored is skipped silently, even when its setter throws; the error
    // handler is not called.
    QVERIFY(errors.isEmpty());
}

void tst_WindowStateStore::otherErrorsAreReported() {
    // A folder that is a regular file cannot take the settings file, not even for root.
    QFile blocker(m_dir->filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsStore settings(m_dir->filePath("blocker/settings.reg"));
    QStringList errors;
    QStringList told;
    // Two separate channels: told collects failures to write the file, errors collects failures of
    // single properties.
    settings.setWriteFailureHandler([&](const QString& e) { told << e; });
    WindowStateStore store(settings, kSection);
    store.setErrorHandler([&](const QString& e) { errors << e; });
    // The getter throws at each save, so the two saves below report it twice, while the properties
    // after it are still saved.
    store.addInt(
        "Broken.Value", []() -> int { throw std::runtime_error("cannot read"); }, [](int) {});
    Controls c;
    bind(store, c);
    store.restore();
    c.width = 222;
    store.save();
    store.save();
    // One more write after the failed ones, in another section, to show that it brings no second
    // message.
    settings.WriteText("Rich", "color", "1");
    QCOMPARE(errors, QStringList({"cannot read", "cannot read"}));
    // The failed write is told once, naming the file and the reason; the run goes on.
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(m_dir->filePath("blocker/settings.reg")), qPrintable(told[0]));
    QVERIFY2(told.first().contains("cannot be created"), qPrintable(told.first()));
    // The value can be read back although the file never came to exist: the settings object keeps
    // it in memory.
    QCOMPARE(settings.ReadNumber(kSection, "PelmarPage_Width", 0), 222);
}

void tst_WindowStateStore::storedValuesAreReadWithinBounds_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("present");
    QTest::addColumn<int>("expected");
    // Count is only an upper bound: reading ends where the items do, so this row gives three
    // entries, the last of them t2.
    QTest::newRow("count far beyond the items") << "2147483647" << 3 << 3;
    QTest::newRow("count below the items") << "2" << 3 << 2;
    // Taken like zero, which leaves the list as it was.
    QTest::newRow("negative count") << "-5" << 3 << 0;
    // Both the count and the items go past the limit. The row holds only while MaxListItems is no
    // more than 2000.
    QTest::newRow("more items than a list takes")
        << "5000" << 2000 << int(WindowStateStore::MaxListItems);
}

void tst_WindowStateStore::storedValuesAreReadWithinBounds() {
    QFETCH(QString, count);
    QFETCH(int, present);
    QFETCH(int, expected);
    SettingsStore settings(file());
    {
        // The batch ends with this block, before the store under test starts to read.
        SettingsBatch batch(settings);
        settings.WriteText("Main Settings.FindTxt_Items", "Count", count);
        for (int i = 0; i < present; ++i)
            settings.WriteText("Main Settings.FindTxt_Items", QStringLiteral("Item%1").arg(i),
                               QStringLiteral("t%1").arg(i));
        settings.WriteText(kSection, "FindTxt_Text", QString(10'000'000, QLatin1Char('x')));
    }
    WindowStateStore store(settings, kSection);
    Controls c;
    c.history = QStringList{"kept"};
    bind(store, c);
    store.restore();
    // When no item is to be read, the one entry set above stays, so the size is 1 and not 0.
    QCOMPARE(c.history.size(), expected == 0 ? 1 : expected);
    if (expected > 0)
        QCOMPARE(c.history.last(), QStringLiteral("t%1").arg(expected - 1));
    // A text that is too long is cut to the limit, not refused.
    QCOMPARE(c.text.size(), WindowStateStore::MaxTextLength);
}

void tst_WindowStateStore::valuesAreWrittenInTheOrderOfTheList() {
    SettingsStore settings(file());
    // An earlier program wrote the section in another order.
    settings.WriteText(kSection, "FindTxt_Text", "old");
    // In the file this now follows FindTxt_Text, the reverse of the order in bind().
    settings.WriteText(kSection, "PelmarStuff_Checked", "True");
    TestWindow w;
    WindowStateStore store(settings, kSection, &w);
    Controls c;
    bind(store, c);
    store.restore();
    store.save();
    QStringList names;
    for (const auto& v : settings.ListSection(kSection))
        names << v.first;
    // Seven placement values come first, then the bound ones in the order of bind(). The two older
    // values have moved to their places instead of staying in front.
    QCOMPARE(names.mid(0, 10),
             QStringList({"Flags", "ShowCmd", "MinMaxPos", "MinMaxPos(1024x768)", "NormPos",
                          "NormPos(1024x768)", "Visible", "PelmarStuff_Checked", "PelmarPage_Width",
                          "FindTxt_Text"}));
}

QTEST_GUILESS_MAIN(tst_WindowStateStore)
#include "tst_WindowStateStore.moc"
