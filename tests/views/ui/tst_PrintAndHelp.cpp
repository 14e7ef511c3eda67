/*
 * Covers printing, the help viewer, the tips dialog, the read-me, the about box and renaming a
 * file. Most tests go through a MainWindowFixture whose prompts and printers are scripted: the
 * test sets the answers beforehand and afterwards reads what was shown or printed. Print output is
 * checked by taking text and word positions back out of the result. The rename tests queue their
 * typing on a timer, because the menu command does not return until its dialog is closed.
 */
#include "documents/ui/PageControl.h"
#include "documents/ui/Rname_P.h"
#include "findfiles/ui/FindFilesPage.h"
#include "platform/SystemInfo.h"
#include "platform/ui/TipsDialog.h"
#include "support/MainWindowFixture.h"
#include "support/SourceTree.h"
#include "views/HelpFile.h"
#include "views/ui/AboutBox.h"
#include "views/ui/HelpViewer.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

class tst_PrintAndHelp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void printsEveryPageWithoutNumbers_data();
    void printsEveryPageWithoutNumbers();
    void printedTextKeepsItsMargins_data();
    void printedTextKeepsItsMargins();
    void failedPrintShowsError_data();
    void failedPrintShowsError();
    void contextHelpOpensTheControlsTopic();
    void helpLinksHistoryAndSearch();
    void tipsDialogPagesBothWays();
    void tipsAtStartFollowTheBox();
    void readMeOpensOnce();
    void aboutBox();
    void renameMovesFileTabCaptionAndRecentEntry();
    void aBackslashIsPartOfAFileName();
    void renameRefusals_data();
    void renameRefusals();

private:
    // Made anew by init() and dropped by cleanup(), so files, settings and recorded prompts last
    // for one test or data row only.
    std::unique_ptr<MainWindowFixture> m_f;
};

void tst_PrintAndHelp::init() {
    m_f = std::make_unique<MainWindowFixture>();
    const QString help = sourceFile(QStringLiteral("resources/Pelmarhelp.hlp"));
    // The program looks for its help beside itself, so the shipped file is copied into the
    // fixture's program folder. QFile::copy does not overwrite, which is fine here because the
    // folder is new each time.
    QVERIFY2(QFile::copy(help, m_f->programFolder() + QStringLiteral("/Pelmarhelp.hlp")),
             missingSourceFile(help).constData());
    m_f->write(QStringLiteral("program/readme.txt"), "Read me first.\r\n");
}

void tst_PrintAndHelp::cleanup() {
    m_f.reset();
}

void tst_PrintAndHelp::printsEveryPageWithoutNumbers_data() {
    QTest::addColumn<int>("fromPage");
    QTest::addColumn<int>("toPage");
    QTest::newRow("all pages") << 0 << 0;
    // This row must pass the same checks as the first one. Even with pages 2 to 2 chosen the whole
    // document is printed.
    QTest::newRow("a range of one page chosen") << 2 << 2;
}

void tst_PrintAndHelp::printsEveryPageWithoutNumbers() {
    QFETCH(int, fromPage);
    QFETCH(int, toPage);
    QByteArray text;
    // Numbered lines make each one unique, so a line lost at a page break is reported by its
    // number.
    for (int i = 1; i <= 200; ++i)
        text += "LINE" + QByteArray::number(i) + " GOTO/X,10,Y,20\r\n";
    const QString path = m_f->write(QStringLiteral("long.src"), text);
    m_f->start({path});
    m_f->printers.fromPage = fromPage;
    m_f->printers.toPage = toPage;
    m_f->form->mmPrintClick();
    QVERIFY(m_f->prompts.errors.isEmpty());
    const QString printed = m_f->printers.printedText();
    QVERIFY2(printed.count(QChar(u'\f')) >= 2, "three pages or more");
    // The text after the number matters: "LINE1 GOTO" cannot be found inside "LINE10 GOTO", so
    // each line has to be there itself.
    for (int i = 1; i <= 200; ++i)
        QVERIFY2(printed.contains(QStringLiteral("LINE%1 GOTO/X,10,Y,20").arg(i)),
                 qPrintable(QString::number(i)));
    // Nothing but the document's lines: no header, footer or page number.
    for (const QString& line : printed.split(QRegularExpression(QStringLiteral("[\\n\\f]")))) {
        // Splitting at line and page ends leaves empty pieces, which are passed over. Anything
        // else has to be a line of the document.
        if (!line.trimmed().isEmpty())
            QVERIFY2(line.trimmed().startsWith(QStringLiteral("LINE")), qPrintable(line));
    }
    // The print job is titled with the full path, not just the file name.
    QCOMPARE(m_f->printers.info(QStringLiteral("Title")), path);
}

void tst_PrintAndHelp::printedTextKeepsItsMargins_data() {
    QTest::addColumn<bool>("chooseMargins");
    QTest::addColumn<QMarginsF>("chosen");
    QTest::addColumn<QMarginsF>("expected"); // points from the paper's edges
    // 36 points are half an inch.
    QTest::newRow("the PDF printer's own margins")
        << false << QMarginsF() << QMarginsF(36, 36, 36, 36);
    // Margins of zero are not taken literally: the text still keeps 36 points from each edge.
    QTest::newRow("no margins chosen") << true << QMarginsF() << QMarginsF(36, 36, 36, 36);
    // The order is left, top, right, bottom. The four values differ, so two sides swapped by
    // mistake would show.
    QTest::newRow("wide margins chosen")
        << true << QMarginsF(72, 90, 100, 60) << QMarginsF(72, 90, 100, 60);
}

// Every word lies inside the margins (long lines wrap before the right one), and the text
// begins at the left and top margins, not further in.
void tst_PrintAndHelp::printedTextKeepsItsMargins() {
    QFETCH(bool, chooseMargins);
    QFETCH(QMarginsF, chosen);
    QFETCH(QMarginsF, expected);
    QByteArray text;
    // The lines are long so that they have to wrap, and the letters beyond ASCII check that such
    // text and file names come through printing.
    for (int i = 1; i <= 120; ++i)
        text += "N" + QByteArray::number(i) + " G01 X12.5 Y-3.75 Z0.2 F300 (ÖLWANNE Ø40 STEP " +
                QByteArray::number(i) +
                " OF 120 - FINISHING PASS ALONG THE OUTER WALL OF THE POCKET)\r\n";
    const QString path = m_f->write(QStringLiteral("Ölwanne.tap"), text);
    m_f->start({path});
    // With no margins set the printer keeps its own, which is what the first row tests.
    if (chooseMargins)
        m_f->printers.margins = chosen;
    m_f->form->mmPrintClick();
    QVERIFY(m_f->prompts.errors.isEmpty());
    QCOMPARE(m_f->printers.lastDocument, path);
    QSizeF page;
    const QList<PdfPrinters::Word> words = m_f->printers.printedWords(&page);
    // Each line has 22 words, so 120 lines give about 2640. The limit makes sure that the loop
    // below has real output to look at and does not pass on an almost empty page.
    QVERIFY(words.size() > 1000);
    QVERIFY(page.width() > 500);
    // The area is what the margins leave of the paper. On a page of 600 by 800 points the wide
    // margins would leave 428 by 650, starting at 72,90.
    const QRectF inside(expected.left(), expected.top(),
                        page.width() - expected.left() - expected.right(),
                        page.height() - expected.top() - expected.bottom());
    // Both start at the far edge and shrink to the smallest position found among the words.
    qreal left = page.width();
    qreal top = page.height();
    for (const PdfPrinters::Word& w : words) {
        // Half a point is allowed on each side for rounding in the word boxes.
        QVERIFY2(inside.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box),
                 qPrintable(QStringLiteral("%1 at %2,%3-%4,%5")
                                .arg(w.text)
                                .arg(w.box.left())
                                .arg(w.box.top())
                                .arg(w.box.right())
                                .arg(w.box.bottom())));
        left = std::min(left, w.box.left());
        top = std::min(top, w.box.top());
    }
    // Lying inside the margins is not enough, as text pushed too far in would pass that too. These
    // two limits hold it close to the left and top margins.
    QVERIFY2(left < expected.left() + 3, qPrintable(QString::number(left)));
    QVERIFY2(top < expected.top() + 6, qPrintable(QString::number(top)));
    // The first word on the paper is the document's own first word, so no heading comes before it.
    QCOMPARE(words.first().text, QStringLiteral("N1"));
}

void tst_PrintAndHelp::failedPrintShowsError_data() {
    QTest::addColumn<QString>("output"); // under the test's folder unless absolute
    QTest::addColumn<QString>("reason");
    // On Linux this device can be opened, but writing to it fails as if the disk were full. The
    // error therefore comes while printing and not on opening the file.
    QTest::newRow("a full device") << u"/dev/full"_qs << u"No space left on device"_qs;
    QTest::newRow("a missing folder")
        << u"no/such/folder/out.pdf"_qs << u"No such file or directory"_qs;
    // failedPrintShowsError creates this folder, so the path exists but cannot be opened as a
    // file.
    QTest::newRow("a folder") << u"folder"_qs << u"Is a directory"_qs;
}

// Printing to a file that cannot be written says so, naming the file and the reason.
void tst_PrintAndHelp::failedPrintShowsError() {
    QFETCH(QString, output);
    QFETCH(QString, reason);
    const QString path = m_f->write(QStringLiteral("a.src"), "A\r\n");
    QDir().mkpath(m_f->path(QStringLiteral("folder")));
    // Only a relative output is put under the test's folder, so /dev/full stays as it is.
    const QString target = output.startsWith(u'/') ? output : m_f->path(output);
    m_f->start({path});
    m_f->printers.setPath(target);
    m_f->form->mmPrintClick();
    // The count comes first because a failed QCOMPARE leaves the function, which keeps the
    // errors[0] below from reading an empty list.
    QCOMPARE(m_f->prompts.errors.size(), 1);
    QVERIFY2(m_f->prompts.errors[0].startsWith(QStringLiteral("Cannot print to ") + target),
             qPrintable(m_f->prompts.errors[0]));
    QVERIFY2(m_f->prompts.errors[0].contains(reason), qPrintable(m_f->prompts.errors[0]));
    // A failed print must not mark the document as changed.
    QVERIFY(!m_f->active()->editor()->isModified());
    // Cancelling the print dialog is no failure: the count stays at the one error from before.
    m_f->printers.cancelDialog = true;
    m_f->form->mmPrintClick();
    QCOMPARE(m_f->prompts.errors.size(), 1);
}

void tst_PrintAndHelp::contextHelpOpensTheControlsTopic() {
    TMainForm& form = m_f->start();
    // A widget on a hidden page cannot take the focus, so the panel is shown and the page brought
    // to the front first.
    form.sidePanel()->setVisible(true);
    form.sidePanel()->setCurrentWidget(form.findFilesPage());
    QWidget* box = form.findFilesPage()->findChild<QWidget*>(QStringLiteral("FindTxt"));
    QVERIFY(box);
    box->setFocus();
    // The key goes to the widget that really has the focus, which need not be the box itself if it
    // hands its focus on to a child.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QVERIFY(form.helpViewer());
    QCOMPARE(form.helpViewer()->shownTopic(), 140);
    QVERIFY(form.helpViewer()->shownText().contains(QStringLiteral("Find in files")));

    m_f->active()->editor()->setFocus();
    // In the editor F1 leads to the main topic, 10, which also shows that the viewer already open
    // moves on to the new topic.
    QTest::keyClick(m_f->active()->editor(), Qt::Key_F1);
    QCOMPARE(form.helpViewer()->shownTopic(), 10);
    // The contents page has a number of its own, kContents, and is reported through shownTopic()
    // like a topic.
    form.Contents1Click();
    QCOMPARE(form.helpViewer()->shownTopic(), int(HelpFile::kContents));
}

void tst_PrintAndHelp::helpLinksHistoryAndSearch() {
    HelpViewer viewer;
    QVERIFY(viewer.showTopic(m_f->programFolder() + QStringLiteral("/Pelmarhelp.hlp"), 10));
    // The file is read a second time so that the link to follow is taken from its text. The test
    // then goes on working when the help is rewritten, as long as topic 10 has a link.
    const HelpFile help = HelpFile::read(m_f->programFolder() + QStringLiteral("/Pelmarhelp.hlp"));
    const QList<int> links = help.links(10);
    QVERIFY(!links.isEmpty());
    viewer.follow(QUrl(QStringLiteral("topic:%1").arg(links.first())));
    QCOMPARE(viewer.shownTopic(), links.first());
    // Going back must keep the page that was left, so that forward() can return to it.
    viewer.back();
    QCOMPARE(viewer.shownTopic(), 10);
    viewer.forward();
    QCOMPARE(viewer.shownTopic(), links.first());
    // Enter in the search box searches and leaves the window open.
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QTest::keyClicks(viewer.searchBox(), QStringLiteral("GEMFIL"));
    QTest::keyClick(viewer.searchBox(), Qt::Key_Return);
    // Enter in a dialog can also press its default button, so the window is checked to be still
    // open.
    QVERIFY(viewer.isVisible());
    // A list of search results belongs to no topic, and -1 stands for that.
    QCOMPARE(viewer.shownTopic(), -1);
    QVERIFY(viewer.shownText().contains(QStringLiteral("Associated")));
}

void tst_PrintAndHelp::tipsDialogPagesBothWays() {
    // The first tip holds a backslash and the letter n, as in a tips file, and the dialog shows
    // the pair as a line break.
    const QStringList tips{QStringLiteral("one\\ntwo lines"), QStringLiteral("second"),
                           QStringLiteral("last")};
    TipsDialog dialog(tips, 0);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Pelmar Editor Quick Tips."));
    QCOMPARE(dialog.shownTip(), QStringLiteral("one\ntwo lines"));
    QVERIFY(dialog.startupBox()->isChecked());
    // From the first tip, going back wraps round to the last.
    dialog.previousButton()->click();
    QCOMPARE(dialog.shownTip(), QStringLiteral("last"));
    // Two steps on from the last tip wrap to the first and then reach the second.
    dialog.nextButton()->click();
    dialog.nextButton()->click();
    QCOMPARE(dialog.shownTip(), QStringLiteral("second"));
    dialog.startupBox()->setChecked(false);
    dialog.okButton()->click();
    // The position is the tip to show next time, not the one shown: the second tip has index 1, so
    // 2 is returned.
    QCOMPARE(dialog.position(), 2);
    QVERIFY(!dialog.showAtStartup());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // The box shows the setting as it is: opened with the tips off, OK leaves them off.
    TipsDialog off(tips, 0, false);
    QVERIFY(!off.startupBox()->isChecked());
    off.okButton()->click();
    QVERIFY(!off.showAtStartup());
}

void tst_PrintAndHelp::tipsAtStartFollowTheBox() {
    m_f->start();
    // The tip comes up from the event loop after start() has returned, so it is waited for.
    QTRY_COMPARE(m_f->prompts.tipsShown, QList<int>{0}); // the welcome tip at every start
    m_f->form->TipsClick();
    QCOMPARE(m_f->prompts.tipsShown, (QList<int>{0, 1}));

    // This is the scripted state of the startup box when the dialog closes. False unticks it, and
    // the next start must then show nothing.
    m_f->prompts.tipsAnswers = {false};
    m_f->form->TipsClick();
    m_f->restart();
    m_f->prompts.tipsShown.clear();
    m_f->start();
    // Since the tip would come late, the list is checked only after a short wait. Checked at once
    // it would be empty in any case.
    QTest::qWait(20);
    QVERIFY(m_f->prompts.tipsShown.isEmpty());
    // Opened from the Help menu the box shows the tips off; left so, they stay off.
    m_f->prompts.tipsTicked.clear();
    m_f->form->TipsClick();
    // After a restart the tips are counted from the first one again.
    QCOMPARE(m_f->prompts.tipsShown, QList<int>{0});
    QCOMPARE(m_f->prompts.tipsTicked, QList<bool>{false});
    m_f->restart();
    m_f->start();
    QTest::qWait(20);
    // The one entry is from the menu click before the restart, so the start itself has added none.
    QCOMPARE(m_f->prompts.tipsShown.size(), 1);
    // Ticked again, they come back at the next start.
    m_f->prompts.tipsAnswers = {true};
    m_f->form->TipsClick();
    // tipsTicked holds how the box stood on opening, before the answer, so the second entry is
    // still false although this time the box was ticked.
    QCOMPARE(m_f->prompts.tipsTicked, (QList<bool>{false, false}));
    m_f->restart();
    m_f->start();
    // One entry from each of the two menu clicks, and the third from this start.
    QTRY_COMPARE(m_f->prompts.tipsShown.size(), 3);
    QCOMPARE(m_f->prompts.tipsTicked.last(), true);
}

void tst_PrintAndHelp::readMeOpensOnce() {
    m_f->start({m_f->write(QStringLiteral("a.src"), "A\r\n")});
    m_f->form->ReadMe1Click();
    // Another document is brought to the front, so the second click has to find the open read-me
    // and show it instead of opening it twice.
    m_f->docs().bringToFront(0);
    m_f->form->ReadMe1Click();
    QCOMPARE(m_f->captions(), (QStringList{"a.src", "readme.txt"}));
    QCOMPARE(m_f->active()->caption(), QStringLiteral("readme.txt"));
    QFile::remove(m_f->programFolder() + QStringLiteral("/readme.txt"));
    m_f->docs().mmCloseAllClick();
    m_f->form->ReadMe1Click();
    // With the file gone the command opens nothing, not even an empty document.
    QCOMPARE(m_f->docs().count(), 0);
}

void tst_PrintAndHelp::aboutBox() {
    // The locale is given so that the thousands separators do not depend on the machine running
    // the test.
    QCOMPARE(SystemInfo::memoryLine(16384000, QLocale(QLocale::English, QLocale::UnitedStates)),
             QStringLiteral("Memory Available to Windows: 16,384,000 KB"));
    QVERIFY(SystemInfo::physicalMemoryKb() > 0);
    AboutBox::Facts facts{QStringLiteral("2.1.0"), QStringLiteral("https://pelmar.example.org/"),
                          QStringLiteral("help@example.org"), QStringLiteral("Some System 1.0"),
                          2048};
    // The box gets its own recorder for opened links, so no browser or mail program is started.
    ScriptedPrompts prompts;
    RecordingShellOpen shell;
    AboutBox box(facts, shell, prompts);
    QCOMPARE(box.windowTitle(), QStringLiteral("About Pelmar Editor"));
    QCOMPARE(box.lineText(QStringLiteral("VersionLabel")), QStringLiteral("Version 2.1.0"));
    QCOMPARE(box.lineText(QStringLiteral("DescriptionLabel")),
             QStringLiteral("Source Code Editor For Compac II"));
    QCOMPARE(box.lineText(QStringLiteral("SystemLabel")), QStringLiteral("Some System 1.0"));
    QVERIFY(box.lineText(QStringLiteral("MemoryLabel")).endsWith(QStringLiteral(" KB")));
    const QLabel* picture = box.findChild<QLabel*>(QStringLiteral("ProgramIcon"));
    QVERIFY(picture);
    QCOMPARE(picture->pixmap().size(), QSize(64, 64));
    QCOMPARE(box.webLink()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(box.webLink(), Qt::LeftButton);
    QTest::mouseClick(box.mailLink(), Qt::LeftButton);
    // The mail address is handed over with "mailto:" in front, the web address as it is.
    QCOMPARE(shell.urls, (QStringList{"https://pelmar.example.org/", "mailto:help@example.org"}));
    QVERIFY(prompts.notices.isEmpty());
    // From here on opening fails, which must end in a notice. The clicks before it succeeded and
    // had to stay silent.
    shell.urlsOpen = false;
    box.webClick();
    QCOMPARE(prompts.notices, QStringList{"Couldn't launch default browser"});
}

void tst_PrintAndHelp::renameMovesFileTabCaptionAndRecentEntry() {
    const QString a = m_f->write(QStringLiteral("a.src"), "A1\r\n");
    const QString other = m_f->write(QStringLiteral("other.src"), "O\r\n");
    TMainForm& form = m_f->start({other});
    m_f->docs().OpenFile(a);
    m_f->docs().OpenFile(m_f->write(QStringLiteral("z.src"), "Z\r\n"));
    // The file to rename is the middle one of three, so neither its tab nor its recent entry is
    // found just by being first or last.
    m_f->docs().bringToFront(1);
    // The place is remembered because the renamed file must keep it in the recent list, not move
    // to the top as a newly opened one.
    const int position = m_f->form->recentFiles().indexOf(a);
    QVERIFY(position >= 0);
    // An unsaved edit is made first. The rename has to move the file as it is on disk and leave
    // this edit pending in the editor.
    m_f->type(QStringLiteral("EDIT "));
    TRName* dialog = form.renameDialog();
    // Rename1Click blocks while its dialog is open, so the steps are queued beforehand and run
    // from the dialog's own event loop.
    QTimer::singleShot(0, dialog, [dialog] {
        QCOMPARE(dialog->Label2->text(), QStringLiteral("a.src"));
        QCOMPARE(dialog->Edit1->text(), QStringLiteral("a.src"));
        // The button is not a default one, so the Enter pressed below has to be handled by the
        // dialog in some other way.
        QVERIFY(!dialog->Button1->isDefault() && !dialog->Button1->autoDefault());
        // The name stands selected without its extension: typing replaces it, Enter confirms.
        QCOMPARE(dialog->Edit1->selectedText(), QStringLiteral("a"));
        QTest::keyClicks(dialog->Edit1, QStringLiteral("b"));
        QCOMPARE(dialog->Edit1->text(), QStringLiteral("b.src"));
        QTest::keyClick(dialog->Edit1, Qt::Key_Return);
    });
    form.Rename1Click();
    const QString b = m_f->path(QStringLiteral("b.src"));
    QVERIFY(!QFile::exists(a));
    // The new file has the old contents, without "EDIT ". Only the save at the end writes the
    // edit, and it must go to the new name.
    QCOMPARE(m_f->read(b), QByteArray("A1\r\n"));
    QCOMPARE(m_f->active()->caption(), QStringLiteral("b.src"));
    QCOMPARE(m_f->active()->path(), b);
    QCOMPARE(form.windowTitle(), QStringLiteral("Pelmar Editor :") + b);
    QCOMPARE(m_f->form->recentFiles().indexOf(b), position);
    // The old name must be gone from the list and not stay beside the new one, where it would
    // point to a missing file.
    QCOMPARE(m_f->form->recentFiles().indexOf(a), -1);
    QVERIFY(m_f->active()->editor()->isModified());
    QVERIFY(m_f->prompts.notices.isEmpty());
    QVERIFY(m_f->docs().mmSaveClick());
    QCOMPARE(m_f->read(b), QByteArray("EDIT A1\r\n"));
}

// On this system "\\" is a character of a file name: the tab, the rename dialog, the Save As
// dialog and a rename show and keep the whole name.
void tst_PrintAndHelp::aBackslashIsPartOfAFileName() {
    QDir().mkpath(m_f->path(QStringLiteral("docs")));
    const QString odd = m_f->write(QStringLiteral("docs/we\\ird.src"), "W\r\n");
    TMainForm& form = m_f->start({odd});
    QCOMPARE(m_f->active()->caption(), QStringLiteral("we\\ird.src"));
    m_f->docs().mmSaveAsClick();
    QCOMPARE(m_f->prompts.saveRequests.size(), 1);
    QCOMPARE(m_f->prompts.saveRequests[0].fileName, QStringLiteral("we\\ird.src"));
    // The folder offered ends at the last slash. Splitting at the backslash as well would give a
    // wrong folder and cut the name short.
    QCOMPARE(m_f->prompts.saveRequests[0].initialDir, m_f->path(QStringLiteral("docs")));
    TRName* dialog = form.renameDialog();
    QString shown;
    QTimer::singleShot(0, dialog, [dialog, &shown] {
        // The label is only copied here and compared after Rename1Click has returned.
        shown = dialog->Label2->text();
        dialog->Edit1->setText(QStringLiteral("good.src"));
        dialog->Button1->click();
    });
    form.Rename1Click();
    QCOMPARE(shown, QStringLiteral("we\\ird.src"));
    const QString good = m_f->path(QStringLiteral("docs/good.src"));
    QCOMPARE(m_f->read(QStringLiteral("docs/good.src")), QByteArray("W\r\n"));
    QVERIFY(!QFile::exists(odd));
    // This file would appear if the part up to the backslash were taken for a folder and kept in
    // front of the new name.
    QVERIFY(!QFile::exists(m_f->path(QStringLiteral("docs/we\\good.src"))));
    QCOMPARE(m_f->active()->path(), good);
    QCOMPARE(m_f->active()->caption(), QStringLiteral("good.src"));
    QVERIFY(m_f->prompts.notices.isEmpty());
}

void tst_PrintAndHelp::renameRefusals_data() {
    QTest::addColumn<QString>("newName");
    QTest::newRow("a file of that name exists") << QStringLiteral("taken.src");
    QTest::newRow("empty") << QString();
    QTest::newRow("dot dot") << QStringLiteral("..");
    QTest::newRow("a slash") << QStringLiteral("sub/b.src");
    // A backslash is refused in a new name, although a file that already has one can be opened and
    // renamed.
    QTest::newRow("a backslash") << QStringLiteral("..\\b.src");
}

void tst_PrintAndHelp::renameRefusals() {
    QFETCH(QString, newName);
    // The folder exists, so the move to sub/b.src could succeed on disk. The name has to be
    // refused for its slash.
    QDir().mkpath(m_f->path(QStringLiteral("sub")));
    const QString a = m_f->write(QStringLiteral("a.src"), "A1\r\n");
    const QString taken = m_f->write(QStringLiteral("taken.src"), "KEEP ME\r\n");
    TMainForm& form = m_f->start({a});
    TRName* dialog = form.renameDialog();
    QTimer::singleShot(0, dialog, [dialog, newName] {
        dialog->Edit1->setText(newName);
        dialog->Button1->click();
    });
    form.Rename1Click();
    // Each refusal gives the same single notice, with the full path of the file that could not be
    // renamed.
    QCOMPARE(m_f->prompts.notices, QStringList{QStringLiteral("Cant rename ") + a});
    QCOMPARE(m_f->read(a), QByteArray("A1\r\n"));
    // The file already using the name must keep its contents, since a rename in the file system
    // could replace it silently.
    QCOMPARE(m_f->read(taken), QByteArray("KEEP ME\r\n"));
    QVERIFY(!QFile::exists(m_f->path(QStringLiteral("sub/b.src"))));
    QCOMPARE(m_f->active()->path(), a);
    QCOMPARE(m_f->active()->caption(), QStringLiteral("a.src"));

    // A new document has no file to rename.
    m_f->prompts.notices.clear();
    m_f->docs().mmNewClick();
    // An unsaved document still has a path of its own, which the notice names and the refused
    // rename leaves as it was.
    const QString untitled = m_f->active()->path();
    // The timer fires only once, so the dialog's next opening needs its steps queued again.
    QTimer::singleShot(0, dialog, [dialog] {
        dialog->Edit1->setText(QStringLiteral("named.src"));
        dialog->Button1->click();
    });
    form.Rename1Click();
    QCOMPARE(m_f->prompts.notices, QStringList{QStringLiteral("Cant rename ") + untitled});
    QCOMPARE(m_f->active()->path(), untitled);
}

QTEST_MAIN(tst_PrintAndHelp)
#include "tst_PrintAndHelp.moc"
