/*
 * Checks that a window's place, its show state and the values of its bound controls travel between
 * the widgets and a settings file. Values are read when the window is shown and written when it is
 * closed, or when the binder is destroyed if no close came first. TestWindow supplies the controls
 * and records the order of events, while a plain dialog covers repeated showing and finishing.
 * Tests prepare or read back the stored text directly, so the key names and number formats are
 * checked along with the behaviour. A new temporary folder before each test keeps stored values
 * from leaking into the next.
 */
#include "platform/ui/ColorForm.h"
#include "platform/ui/FontForm.h"
#include "settings/SettingsStore.h"
#include "shell/ui/WindowStateBinder.h"

#include <QtTest>
#include <QtWidgets>

#include <memory>

namespace {

const QString kSection = QStringLiteral("Main Settings");

/// A main window with a few controls of each kind, bound the way the program binds its own.
class TestWindow : public QMainWindow {
public:
    // Records "restored" and "FormShow" in the order they happen.
    QStringList events;
    QAction* pelmarStuff = new QAction(this);
    // Members are initialised in the order they are declared, so this and the splitter must stay
    // above the controls that take them as parent.
    QWidget* coolBar = new QWidget(this);
    QSplitter* splitter = new QSplitter(this);
    QTabWidget* pelmarPage = new QTabWidget(splitter);
    QWidget* pageControl = new QWidget(splitter);
    QComboBox* findTxt = new QComboBox(coolBar);
    QComboBox* comboBox1 = new QComboBox(coolBar);
    QTreeView* treeView1 = new QTreeView(coolBar);
    QLineEdit* maskEdit1 = new QLineEdit(coolBar);
    std::unique_ptr<WindowStateBinder> state;

    TestWindow(SettingsStore& settings) {
        // Object names become part of the stored keys: this one gives "PelmarStuff_Checked".
        // Renaming a control would lose its saved value.
        pelmarStuff->setObjectName("PelmarStuff");
        pelmarStuff->setCheckable(true);
        coolBar->setObjectName("CoolBar1");
        coolBar->hide();
        pelmarPage->setObjectName("PelmarPage");
        // The page's object name is what gets stored as the active page, "AssTab" for index 3, not
        // the index.
        for (const char* name : {"ExplorTab", "SearchTab", "FileSearch", "AssTab"}) {
            auto* page = new QWidget;
            page->setObjectName(name);
            pelmarPage->addTab(page, name);
        }
        // Extra width goes to the right-hand side, so the left page keeps its restored width when
        // the window is maximised.
        splitter->setStretchFactor(0, 0);
        splitter->setStretchFactor(1, 1);
        setCentralWidget(splitter);
        findTxt->setObjectName("FindTxt");
        findTxt->setEditable(true);
        findTxt->setEditText("Plunge Mill");
        comboBox1->setObjectName("ComboBox1");
        treeView1->setObjectName("TreeView1");
        maskEdit1->setObjectName("MaskEdit1");
        maskEdit1->setText("*.src");

        state = std::make_unique<WindowStateBinder>(this, settings, kSection);
        state->bindChecked(pelmarStuff);
        state->bindVisible(coolBar);
        state->bindWidth(pelmarPage);
        state->bindCurrentPage(pelmarPage);
        state->bindItems(findTxt);
        state->bindText(findTxt);
        state->bindColor(comboBox1);
        state->bindFont(comboBox1);
        state->bindColor(treeView1);
        state->bindText(maskEdit1);
        QObject::connect(state.get(), &WindowStateBinder::restored,
                         [this] { events << "restored"; });
    }
    // Ends the binder while the window and its controls are still whole, because its end may have
    // to read their values and save them.
    ~TestWindow() override { state.reset(); }

protected:
    void showEvent(QShowEvent*) override { events << "FormShow"; }
};

} // namespace

class tst_WindowStateBinder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Replacing the folder deletes the previous one, so each test starts without a settings file.
    void init() { m_dir.emplace(); }
    void restoredOnShowBeforeShowHandling();
    void roundTripThroughTheWindow();
    void untouchedColorsAreSystemColors();
    void closedThenDestroyedSavesOnce();
    void destroyedWithoutCloseSaves();
    void neverShownWritesNothing();
    void dialogSavesOnEveryFinishAndRestoresOnEveryShow();
    void theWindowIsKeptOnItsScreen_data();
    void theWindowIsKeptOnItsScreen();

private:
    QString file() const { return m_dir->filePath("settings.reg"); }
    std::optional<QTemporaryDir> m_dir;
};

void tst_WindowStateBinder::restoredOnShowBeforeShowHandling() {
    SettingsStore settings(file());
    settings.WriteText(kSection, "PelmarStuff_Checked", "True");
    TestWindow w(settings);
    bool checkedAtShow = false;
    // Reads the action inside the signal, which proves that the values are already in place when
    // restored is emitted, not just by the end of show().
    QObject::connect(w.state.get(), &WindowStateBinder::restored,
                     [&] { checkedAtShow = w.pelmarStuff->isChecked(); });
    w.show();
    QCOMPARE(w.events, (QStringList{"restored", "FormShow"}));
    QVERIFY(checkedAtShow);
}

void tst_WindowStateBinder::roundTripThroughTheWindow() {
    const StoredFont font{0,
                          0x000080,
                          -15,
                          "Courier New",
                          StoredFont::Pitch::Fixed,
                          11,
                          FontStyle::Italic | FontStyle::Underline};
    {
        // The block ends both the window and the store, so what follows is read from the file and
        // not from memory.
        SettingsStore settings(file());
        TestWindow w(settings);
        w.show();
        // Set after show(), since showing restores the stored state and could override it.
        w.setGeometry(40, 50, 700, 500);
        w.pelmarStuff->setChecked(true);
        w.coolBar->show();
        w.splitter->setSizes({250, 450});
        w.pelmarPage->setCurrentIndex(3);
        w.findTxt->addItems({"DCIR", "TOOL"});
        w.findTxt->setEditText("FEED");
        ColorForm::setBackground(w.comboBox1, 0x00FF00);
        FontForm::apply(w.comboBox1, font);
        ColorForm::setBackground(w.treeView1, ColorForm::system(ColorForm::Menu));
        w.maskEdit1->setText("*.tap");
        // Maximised last, so the geometry set above remains the normal one, to be stored beside
        // the maximised state.
        w.showMaximized();
        w.close();
    }
    SettingsStore settings(file());
    // Stored as left, top, right, bottom: 40 + 700 = 740 and 50 + 500 = 550.
    QCOMPARE(settings.ReadText(kSection, "NormPos", ""), "40,50,740,550");
    QCOMPARE(settings.ReadText(kSection, "ShowCmd", ""), "3");
    QCOMPARE(settings.ReadText(kSection, "Visible", ""), "0");
    QCOMPARE(settings.ReadText(kSection, "CoolBar1_Visible", ""), "True");
    QCOMPARE(settings.ReadText(kSection, "PelmarPage_ActivePage", ""), "AssTab");
    // Colours are written as signed decimal numbers: 0x00FF00 is 65280, and the font's 0x000080 is
    // 128.
    QCOMPARE(settings.ReadText(kSection, "ComboBox1_Color", ""), "65280");
    QCOMPARE(settings.ReadText(kSection, "ComboBox1_FontColor", ""), "128");
    QCOMPARE(settings.ReadText(kSection, "ComboBox1_FontStyle", ""), "[fsItalic,fsUnderline]");
    // A system colour has the top bit set, which makes it negative as a signed 32-bit number:
    // 0x80000004 is -2147483648 + 4.
    QCOMPARE(settings.ReadText(kSection, "TreeView1_Color", ""), "-2147483644");
    // The list has a section of its own. "FEED" is not in it, as the edit text is kept apart from
    // the items.
    QCOMPARE(settings.ListSection("Main Settings.FindTxt_Items"),
             (SettingsStore::Values{{"Count", "2"}, {"Item0", "DCIR"}, {"Item1", "TOOL"}}));

    TestWindow w(settings);
    w.show();
    QVERIFY(w.isMaximized());
    // isMaximized() alone would not show that the size to return to has survived; normalGeometry()
    // does.
    QCOMPARE(w.normalGeometry(), QRect(40, 50, 700, 500));
    QVERIFY(w.pelmarStuff->isChecked());
    QVERIFY(!w.coolBar->isHidden());
    QCOMPARE(w.pelmarPage->currentIndex(), 3);
    QCOMPARE(w.findTxt->count(), 2);
    QCOMPARE(w.findTxt->currentText(), "FEED");
    QCOMPARE(ColorForm::background(w.comboBox1), 0x00FF00);
    QVERIFY(FontForm::of(w.comboBox1) == font);
    QCOMPARE(ColorForm::background(w.treeView1), ColorForm::system(ColorForm::Menu));
    QCOMPARE(w.maskEdit1->text(), "*.tap");
    // Retried because the splitter may reach its final layout only after events have run.
    QTRY_COMPARE(w.pelmarPage->width(), 250);
}

void tst_WindowStateBinder::untouchedColorsAreSystemColors() {
    SettingsStore settings(file());
    {
        TestWindow w(settings);
        w.show();
        w.close();
    }
    // Controls nobody coloured are stored as system colours, not as the RGB value seen on screen:
    // -2147483648 + 15 here and + 5 for the tree.
    QCOMPARE(settings.ReadText(kSection, "ComboBox1_Color", ""), "-2147483633");
    QCOMPARE(settings.ReadText(kSection, "TreeView1_Color", ""), "-2147483643");
    QCOMPARE(settings.ReadText(kSection, "ComboBox1_FontColor", ""),
             QString::number(ColorForm::system(18)));
    QCOMPARE(settings.ReadText(kSection, "CoolBar1_Visible", ""), "False");
    QCOMPARE(settings.ReadText(kSection, "MaskEdit1_Text", ""), "*.src");
}

void tst_WindowStateBinder::closedThenDestroyedSavesOnce() {
    SettingsStore settings(file());
    {
        TestWindow w(settings);
        w.show();
        w.close();
        // Comes after the save made by close(), so it must not reach the store when the binder is
        // destroyed.
        w.maskEdit1->setText("changed after close");
    }
    QCOMPARE(settings.ReadText(kSection, "MaskEdit1_Text", ""), "*.src");
    QCOMPARE(settings.ReadText(kSection, "Visible", ""), "0");
}

void tst_WindowStateBinder::destroyedWithoutCloseSaves() {
    SettingsStore settings(file());
    {
        TestWindow w(settings);
        w.show();
        w.maskEdit1->setText("*.use");
    }
    QCOMPARE(settings.ReadText(kSection, "MaskEdit1_Text", ""), "*.use");
    // The binder ends while the window is still on screen, hence "1", where a closed window leaves
    // "0".
    QCOMPARE(settings.ReadText(kSection, "Visible", ""), "1");
}

void tst_WindowStateBinder::neverShownWritesNothing() {
    {
        // The store also ends inside the block, so a write put off until then would be noticed. A
        // window that was not shown has restored nothing, and saving it would put defaults in the
        // file.
        SettingsStore settings(file());
        TestWindow w(settings);
        w.close();
    }
    QVERIFY(!QFile::exists(file()));
}

void tst_WindowStateBinder::dialogSavesOnEveryFinishAndRestoresOnEveryShow() {
    SettingsStore settings(file());
    const QString section = QStringLiteral("Options Settings");
    QDialog dialog;
    auto* box = new QCheckBox(&dialog);
    box->setObjectName("CheckBox5");
    auto* button = new QPushButton(&dialog);
    button->setObjectName("FButton1");
    dialog.setFixedSize(300, 200);
    // Declared after the dialog, so it is destroyed first, while the dialog and its controls still
    // exist.
    WindowStateBinder state(&dialog, settings, section);
    state.bindChecked(box);
    state.bindFont(button);
    int restores = 0;
    QObject::connect(&state, &WindowStateBinder::restored, [&] { ++restores; });

    dialog.show();
    box->setChecked(true);
    dialog.move(120, 130);
    // Cancelling saves as well; accept() is tried at the end.
    dialog.reject();
    QCOMPARE(settings.ReadText(section, "CheckBox5_Checked", ""), "True");
    QCOMPARE(settings.ReadText(section, "Visible", ""), "0");
    QCOMPARE(settings.ReadText(section, "FButton1_FontName", ""), button->font().family());

    // This key carries the screen's size in its name. It is written after the dialog's own save,
    // so the next show has to pick up this position.
    settings.WriteText(section, "NormPos" + WindowStateStore::screenSuffix(dialog.screen()->size()),
                       "10,20,900,900");
    // Changed while hidden and not saved, so the next show has to bring back the stored "True".
    box->setChecked(false);
    dialog.show();
    QCOMPARE(restores, 2);
    QVERIFY(box->isChecked());
    // The stored rectangle would be 890 by 880, but the fixed size wins and only the position
    // 10,20 is taken.
    QCOMPARE(dialog.geometry(), QRect(10, 20, 300, 200));
    box->setChecked(false);
    dialog.accept();
    QCOMPARE(settings.ReadText(section, "CheckBox5_Checked", ""), "False");
}

void tst_WindowStateBinder::theWindowIsKeptOnItsScreen_data() {
    // The offscreen screen: 800x800, nothing taken from it; a shown window gets a frame of
    // 2 pixels on each side.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QSize>("ownSize");
    QTest::addColumn<QRect>("expected");
    // The frame leaves 800 - 4 = 796 pixels, so the width is cut to that while the height of 720
    // fits. The client area starts at 2,2 to make room for the frame.
    QTest::newRow("own first size larger than the screen")
        << QString() << QSize(1100, 720) << QRect(2, 2, 796, 720);
    // The stored size is 700 by 1200. The height is cut to 796, and as 100 + 700 + 2 passes 800,
    // the left edge moves to 98.
    QTest::newRow("stored size taller than the screen")
        << "100,50,800,1250" << QSize() << QRect(98, 2, 700, 796);
    // 400 by 300 fits, so it is only moved: 800 - 2 - 400 = 398.
    QTest::newRow("stored beyond the right edge")
        << "700,100,1100,400" << QSize() << QRect(398, 100, 400, 300);
    // The size of 600 by 400 is kept and the window goes to the nearest corner, 2,2.
    QTest::newRow("stored on a screen gone since")
        << "-1500,-200,-900,200" << QSize() << QRect(2, 2, 600, 400);
    // With its frame it ends at 742 and 552, so nothing changes.
    QTest::newRow("stored inside the screen")
        << "40,50,740,550" << QSize() << QRect(40, 50, 700, 500);
}

void tst_WindowStateBinder::theWindowIsKeptOnItsScreen() {
    QFETCH(QString, stored);
    QFETCH(QSize, ownSize);
    QFETCH(QRect, expected);
    SettingsStore settings(file());
    // The row without a stored text leaves the file empty, so the window's own size has to be
    // checked against the screen too.
    if (!stored.isEmpty())
        settings.WriteText(kSection, "NormPos", stored);
    TestWindow w(settings);
    // The expected rectangles hold only for this screen, so a different one fails here with a
    // clear cause.
    QCOMPARE(w.screen()->availableGeometry(), QRect(0, 0, 800, 800));
    // A default QSize is invalid, so rows that have a stored position skip this.
    if (ownSize.isValid())
        w.setGeometry(QRect(QPoint(0, 0), ownSize));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Retried because the frame's size may be known only once the window is up, and the correction
    // can follow later.
    QTRY_COMPARE(w.geometry(), expected);
    QVERIFY(w.screen()->availableGeometry().contains(w.frameGeometry()));
}

QTEST_MAIN(tst_WindowStateBinder)
#include "tst_WindowStateBinder.moc"
