/*
 * Drives a whole main window to check that the search text, start folder, file type and history
 * items of its search page come back through the settings store. A test fills the boxes, calls
 * restart() and fetches the page again through start(), so what it reads then has passed through
 * the settings. The second test also looks into the store itself, between restart() and the next
 * start().
 */
#include "support/MainWindowFixture.h"

#include "findfiles/ui/FindFilesPage.h"

#include <QComboBox>
#include <QLineEdit>

// The Find Files page's stored entries through a restart of the main window.
class tst_FindFilesInWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    void textsAndHistoriesComeBack() {
        TMainForm& w = f->start();
        FindFilesPage* page = w.findFilesPage();
        QCOMPARE(page->findText()->currentText(), QStringLiteral("Plunge Mill"));
        page->findText()->addItems({QStringLiteral("Drill"), QStringLiteral("Mill")});
        page->findText()->setCurrentText(QStringLiteral("Tap"));
        page->startFolder()->setCurrentText(f->path(QStringLiteral("jobs")));
        page->fileType()->setText(QStringLiteral("*.lst"));
        f->restart();
        FindFilesPage* again = f->start().findFilesPage();
        QCOMPARE(again->findText()->count(), 2);
        QCOMPARE(again->findText()->itemText(1), QStringLiteral("Mill"));
        QCOMPARE(again->findText()->currentText(), QStringLiteral("Tap"));
        QCOMPARE(again->startFolder()->currentText(), f->path(QStringLiteral("jobs")));
        QCOMPARE(again->fileType()->text(), QStringLiteral("*.lst"));
    }

    void anEmptiedHistoryLeavesNoKey() {
        f->start().findFilesPage()->findText()->addItem(QStringLiteral("Drill"));
        f->restart();
        QVERIFY(f->settings->sectionExists(QStringLiteral("Main Settings.FindTxt_Items")));
        // The section was just shown to exist, so its absence after the next restart proves that
        // saving an empty list removes the old entries instead of letting "Drill" come back.
        f->start().findFilesPage()->findText()->clear();
        f->restart();
        QVERIFY(!f->settings->sectionExists(QStringLiteral("Main Settings.FindTxt_Items")));
        QCOMPARE(f->start().findFilesPage()->findText()->count(), 0);
    }

private:
    std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(tst_FindFilesInWindow)
#include "tst_FindFilesInWindow.moc"
