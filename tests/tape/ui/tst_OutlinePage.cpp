#include "support/MainWindowFixture.h"

#include "documents/ui/ScintillaEditor.h"
#include "tape/ui/OutlinePage.h"
#include "tape/ui/TapeOutlineModel.h"

#include <QListView>
#include <QSignalSpy>

// The outline page on a real window: it follows the tape in front and its edits, and a click
// on an entry puts the caret on its line.
class tst_OutlinePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    void aClickJumpsToTheLineAndTheSelectionFollowsEdits() {
        const QString path = f->write(QStringLiteral("a.tap"), kTape);
        TMainForm& w = f->start({path});
        OutlinePage* page = w.outlinePage();
        QSignalSpy shown(page, &OutlinePage::outlineShown);
        w.showSidePage(SidePanel::Page::Outline);
        QTRY_VERIFY_WITH_TIMEOUT(page->model()->rowCount() > 0, 5000);
        QStringList texts;
        for (int i = 0; i < page->model()->rowCount(); ++i)
            texts << page->model()->index(i).data().toString();
        QCOMPARE(texts, (QStringList{"O100 (PLATE)", "    T2 (CENTRE DRILL)", "    (SPOT)",
                                     "    G81 drilling cycle", "    M30 program end and rewind"}));

        ScintillaEditor* e = f->active()->editor();
        const QModelIndex cycle = page->model()->index(3);
        page->list()->setCurrentIndex(cycle);
        QTest::mouseClick(page->list()->viewport(), Qt::LeftButton, {},
                          page->list()->visualRect(cycle).center());
        QCOMPARE(e->lineFromPosition(-1), 5);

        // Two lines typed above: the cycle's entry is rebuilt two lines further on, selected.
        e->setSelection(e->lineStart(2), 0);
        f->type(QStringLiteral("G90\rG17\r"));
        QVERIFY(shown.wait(5000));
        QCOMPARE(page->list()->currentIndex().row(), 3);
        QCOMPARE(page->list()->currentIndex().data(Qt::UserRole).toInt(), 7);
    }

    void anotherDocumentInFrontIsNotOutlined() {
        const QString tap = f->write(QStringLiteral("a.tap"), kTape);
        const QString src = f->write(QStringLiteral("b.src"), "PARTNO T1\r\n");
        TMainForm& w = f->start({tap});
        w.showSidePage(SidePanel::Page::Outline);
        QTRY_VERIFY_WITH_TIMEOUT(w.outlinePage()->model()->rowCount() > 0, 5000);
        f->docs().OpenFile(src);
        QCoreApplication::processEvents();
        QCOMPARE(w.outlinePage()->model()->rowCount(), 0);
    }

    // The outline takes a copy of the whole text to read it: only while its page is shown.
    // A tape opened behind another page is read once the page comes forward.
    void aHiddenPageReadsNothingUntilItIsShown() {
        const QString tap = f->write(QStringLiteral("a.tap"), kTape);
        TMainForm& w = f->start({tap});
        OutlinePage* page = w.outlinePage();
        w.showSidePage(SidePanel::Page::Explorer);
        QVERIFY(!page->isVisible());
        QTest::qWait(OutlinePage::kSettleMs * 2);
        QVERIFY(!page->building());
        QCOMPARE(page->model()->rowCount(), 0);
        w.showSidePage(SidePanel::Page::Outline);
        QTRY_VERIFY_WITH_TIMEOUT(page->model()->rowCount() > 0, 5000);
        QCOMPARE(page->model()->index(0).data().toString(), QStringLiteral("O100 (PLATE)"));
    }

private:
    static constexpr const char* kTape = "%\r\n"
                                         "O100 (PLATE)\r\n"
                                         "N10 T2 M6 (CENTRE DRILL)\r\n"
                                         "N20 (SPOT)\r\n"
                                         "N30 G0 X0 Y0\r\n"
                                         "N40 G81 Z-2. R1. F80\r\n"
                                         "N50 X20.\r\n"
                                         "N60 M30\r\n"
                                         "%\r\n";
    std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(tst_OutlinePage)
#include "tst_OutlinePage.moc"
