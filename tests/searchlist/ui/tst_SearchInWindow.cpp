/*
 * Drives the search page through the main window: opening, switching and closing documents has to
 * reach the chooser, the results and the window title, and the settings present at start decide
 * the click mode. A MainWindowFixture supplies the window, the files, the settings and the
 * document commands.
 */
#include "support/MainWindowFixture.h"

#include "options/ui/OptionsPas.h"
#include "searchlist/SearchItemList.h"
#include "searchlist/SearchItemStore.h"
#include "searchlist/ui/SearchPage.h"

#include <QComboBox>
#include <QListWidget>

// The search list as the main window drives it.
class tst_SearchInWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    void followsTheDocumentInFront() {
        const QString a = f->write(QStringLiteral("a.src"), "C1,10\r\nL1\r\nDC2,3\r\n");
        const QString b = f->write(QStringLiteral("b.src"), "L2\r\n");
        TMainForm& w = f->start({a});
        SearchPage* page = w.searchPage();
        QVERIFY(page->chooser()->isEnabled());
        // Entries begin with a row number, so the name is found only as a part of the text.
        const int circles = page->chooser()->findText(QStringLiteral("Circles"), Qt::MatchContains);
        QVERIFY(circles >= 0);
        page->chooser()->setCurrentIndex(circles);
        // Setting the index in code does not emit activated, which Qt sends only for a user's
        // choice.
        Q_EMIT page->chooser()->activated(circles);
        QCOMPARE(page->results().rowCount(), 2);
        QCOMPARE(w.windowTitle(), QStringLiteral("Pelmar Editor :") + a);
        f->docs().OpenFile(b);
        // The picked entry is kept and applied to b.src, which has no circle.
        QCOMPARE(page->results().rowCount(), 0);
        QCOMPARE(w.windowTitle(), QStringLiteral("Pelmar Editor :") + b);
        f->docs().mmCloseAllClick();
        QVERIFY(!page->chooser()->isEnabled());
    }

    void singleClickModeComesFromTheStoredList_data() {
        QTest::addColumn<bool>("storedList");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("single");
        QTest::newRow("stored list, True") << true << QStringLiteral("True") << true;
        QTest::newRow("stored list, true") << true << QStringLiteral("true") << false;
        QTest::newRow("no stored list, True") << false << QStringLiteral("True") << false;
    }
    void singleClickModeComesFromTheStoredList() {
        QFETCH(bool, storedList);
        QFETCH(QString, value);
        QFETCH(bool, single);
        // Both settings have to be in the store before start, as the window takes its click mode
        // from them then.
        if (storedList)
            SaveSearchItems(*f->settings, SearchItemList::builtIn());
        f->settings->WriteText(QStringLiteral("Options Settings"),
                               QStringLiteral("CheckBox5_Checked"), value);
        TMainForm& w = f->start();
        QCOMPARE(w.searchPage()->singleClickMode(), single);
    }

private:
    std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(tst_SearchInWindow)
#include "tst_SearchInWindow.moc"
