/*
 * Drives the compare window inside a whole main window: each test writes its files through a
 * MainWindowFixture of its own, opens them, starts a compare from the front document and reads
 * back hunks, markers, captions and texts. The front document becomes the left side; the right
 * side is the other open document, or the saved file when just one is open. A compare ends later,
 * in the event loop, so a step that starts one is followed by a wait for the compared signal
 * before the result is read. Within a test, later steps build on the state the earlier ones left.
 */
#include "compare/ui/ComparePane.h"
#include "compare/ui/CompareWindow.h"
#include "recovery/ui/RecoveryWatch.h"
#include "shell/ui/CommandTable.h"
#include "shell/ui/MainActions.h"
#include "support/MainWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Last month's tape, and the one sent today: renumbered by tens from 100, with three real
// edits (a value changed at N40, a block inserted after N60, a block deleted at N90).
const QByteArray kOld = "%\nO2000\nN10 G90 G21\nN20 T1 M6\nN30 G0 X0 Y0\nN40 G1 X10. F200.\n"
                        "N50 Y10.\nN60 X0\nN70 Y0\nN80 G0 Z5.\nN90 M9\nN100 M30\n%\n";
const QByteArray kNew = "%\nO2000\nN100 G90 G21\nN110 T1 M6\nN120 G0 X0 Y0\nN130 G1 X12. F200.\n"
                        "N140 Y10.\nN150 X0\nN155 X-2.\nN160 Y0\nN170 G0 Z5.\nN190 M30\n%\n";

} // namespace

class tst_CompareWindow : public QObject {
    Q_OBJECT

    /// Opens old.tap and new.tap, old.tap in front, and compares it through the menu item.
    CompareWindow* compareTapes(MainWindowFixture& f) {
        const QString oldPath = f.write(QStringLiteral("old.tap"), kOld);
        const QString newPath = f.write(QStringLiteral("new.tap"), kNew);
        f.start({oldPath});
        f.docs().OpenFile(newPath);
        // The file given at the start is tab 0. It has to be in front, since the compare puts the
        // front document on the left.
        f.docs().bringToFront(0);
        f.form->actions().menuItem(Command::Compare)->trigger();
        CompareWindow* w = f.form->compareWindow();
        // Waiting for a signal that has already gone would use up the whole 5 seconds, so the wait
        // is entered only while there is no result. After a timeout the window is still returned,
        // without a result, and hunks() then gives an empty text.
        if (w && !w->result()) {
            QSignalSpy done(w, &CompareWindow::compared);
            done.wait(5000);
        }
        return w;
    }
    static QString hunks(const CompareWindow* w) {
        QStringList parts;
        if (w->result())
            for (const CompareHunk& h : w->result()->hunks)
                parts << QStringLiteral("%1,%2/%3,%4")
                             .arg(h.aStart)
                             .arg(h.aCount)
                             .arg(h.bStart)
                             .arg(h.bCount);
        return parts.join(QLatin1Char(' '));
    }
    // The spy sees only what is emitted after it is made, so this must directly follow the step
    // that starts the compare. False means that no signal came within 5 seconds.
    static bool waitCompared(CompareWindow* w) {
        QSignalSpy done(w, &CompareWindow::compared);
        return done.wait(5000);
    }
    // SCI_MARKERGET answers with a bit mask, bit n standing for marker n, so a line can carry
    // several markers and still be asked about one.
    static bool marked(ScintillaEditor* e, int line, int marker) {
        return (e->SendScintilla(QsciScintilla::SCI_MARKERGET, line) & (1 << marker)) != 0;
    }

    /// The lines that carry the current difference's arrow.
    static QList<int> arrows(ScintillaEditor* e) {
        // SCI_MARKERNEXT takes a mask of markers, searches from the given line on, that line
        // included, and answers -1 when there are no more. Going on from line + 1 keeps the loop
        // from finding the same line for ever.
        QList<int> lines;
        for (long line = e->SendScintilla(QsciScintilla::SCI_MARKERNEXT, 0L,
                                          1L << ComparePane::CurrentMarker);
             line >= 0; line = e->SendScintilla(QsciScintilla::SCI_MARKERNEXT, line + 1,
                                                1L << ComparePane::CurrentMarker))
            lines << int(line);
        return lines;
    }

private Q_SLOTS:
    void twoTapesSideBySideWithTheirDifferences() {
        MainWindowFixture f;
        CompareWindow* w = compareTapes(f);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->leftPane()->caption(), f.path(QStringLiteral("old.tap")));
        QCOMPARE(w->rightPane()->caption(), f.path(QStringLiteral("new.tap")));
        // Tapes start with N numbers and blanks ignored and numbers by value.
        QVERIFY(w->findChild<QCheckBox*>(QStringLiteral("IgnoreNumbers"))->isChecked());
        QVERIFY(w->findChild<QCheckBox*>(QStringLiteral("ByValue"))->isChecked());
        QCOMPARE(hunks(w), QStringLiteral("5,1/5,1 8,0/8,1 10,1/11,0"));
        QCOMPARE(w->countText(), QStringLiteral("Difference 1 of 3"));
        ScintillaEditor* left = w->leftPane()->editor();
        ScintillaEditor* right = w->rightPane()->editor();
        QCOMPARE(left->text().toUtf8(), kOld);
        QCOMPARE(right->text().toUtf8(), kNew);
        QVERIFY(marked(left, 5, ComparePane::ChangedLine));
        QVERIFY(marked(right, 5, ComparePane::ChangedLine));
        QVERIFY(!marked(left, 6, ComparePane::ChangedLine));
        QVERIFY(marked(right, 8, ComparePane::OwnLine)); // inserted
        QVERIFY(marked(left, 7, ComparePane::GapLine));  // where it would stand
        QVERIFY(marked(left, 10, ComparePane::OwnLine)); // deleted
        QVERIFY(marked(right, 10, ComparePane::GapLine));
        // The changed word: X10. against X12. in "N40 G1 X10. F200."
        const long at = left->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, 5);
        // "N40 G1 " takes 7 characters, so at + 7 is the X of the changed word and at + 12 is the
        // F of F200., which both tapes share. The expected values are long because SendScintilla
        // returns long and QCOMPARE wants one type on both sides.
        QCOMPARE(left->SendScintilla(QsciScintilla::SCI_INDICATORVALUEAT,
                                     ComparePane::WordIndicator, at + 7),
                 1L);
        QCOMPARE(left->SendScintilla(QsciScintilla::SCI_INDICATORVALUEAT,
                                     ComparePane::WordIndicator, at + 12),
                 0L);
    }

    void nextAndPreviousByKeysAndButtons() {
        MainWindowFixture f;
        CompareWindow* w = compareTapes(f);
        QVERIFY(w);
        QCOMPARE(w->currentHunk(), 0);
        QTest::keyClick(w, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(w->currentHunk(), 1);
        QCOMPARE(w->countText(), QStringLiteral("Difference 2 of 3"));
        QVERIFY(marked(w->rightPane()->editor(), 8, ComparePane::CurrentMarker));
        QCOMPARE(w->rightPane()->editor()->SendScintilla(
                     QsciScintilla::SCI_LINEFROMPOSITION,
                     w->rightPane()->editor()->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS)),
                 8L);
        QTest::keyClick(w, Qt::Key_F8);
        QCOMPARE(w->currentHunk(), 2);
        // At the last difference a further step keeps hunk 2 and beeps once; it does not wrap
        // round to the first. The count is taken just before the click, so only that click is
        // measured.
        const int beeps = f.prompts.beeps;
        w->findChild<QPushButton*>(QStringLiteral("NextDifference"))->click();
        QCOMPARE(w->currentHunk(), 2);
        QCOMPARE(f.prompts.beeps, beeps + 1);
        w->findChild<QPushButton*>(QStringLiteral("PreviousDifference"))->click();
        QCOMPARE(w->currentHunk(), 1);
        QTest::keyClick(w, Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(w->currentHunk(), 0);
        // One arrow a side, at the current difference (a deletion's: on the line before its gap).
        QCOMPARE(arrows(w->leftPane()->editor()), QList<int>{5});
        QCOMPARE(arrows(w->rightPane()->editor()), QList<int>{5});
        QTest::keyClick(w, Qt::Key_F8);
        QTest::keyClick(w, Qt::Key_F8);
        // For 10,1/11,0 the left arrow is on the deleted line itself and the right one on 11 - 1 =
        // 10. A list of one line also shows that the arrows of the differences passed on the way
        // were taken away.
        QCOMPARE(arrows(w->leftPane()->editor()), QList<int>{10});
        QCOMPARE(arrows(w->rightPane()->editor()), QList<int>{10});
    }

    void theSidesScrollTogetherWithTheirCommonBlocksAligned() {
        MainWindowFixture f;
        QByteArray a, b;
        for (int i = 0; i < 400; ++i) {
            a += "G1 X" + QByteArray::number(i) + "\n";
            b += "G1 X" + QByteArray::number(i) + "\n";
            if (i == 100) // forty lines only the right side has
                for (int k = 0; k < 40; ++k)
                    b += "G1 Y" + QByteArray::number(k) + "\n";
        }
        f.start({f.write(QStringLiteral("a.tap"), a)});
        f.docs().OpenFile(f.write(QStringLiteral("b.tap"), b));
        f.docs().bringToFront(0);
        f.form->compareActive();
        CompareWindow* w = f.form->compareWindow();
        QVERIFY(waitCompared(w));
        QCOMPARE(hunks(w), QStringLiteral("101,0/101,40"));
        QTest::qWait(50); // laid out, with their scroll bars' ranges
        w->leftPane()->editor()->setFirstVisibleLine(200);
        QTRY_COMPARE(w->rightPane()->editor()->firstVisibleLine(), 240);
        w->rightPane()->editor()->setFirstVisibleLine(50);
        QTRY_COMPARE(w->leftPane()->editor()->firstVisibleLine(), 50);
        // Through the lines only one side has, the other side waits at their place.
        w->rightPane()->editor()->setFirstVisibleLine(120);
        QTRY_COMPARE(w->leftPane()->editor()->firstVisibleLine(), 101);
        QTest::qWait(50);
        QCOMPARE(w->rightPane()->editor()->firstVisibleLine(), 120);
    }

    void aHunkCopiedAcrossIsOneUndoStep() {
        MainWindowFixture f;
        CompareWindow* w = compareTapes(f);
        QVERIFY(w);
        // Tab 1 is new.tap, the second file opened. The copy has to reach this document, not just
        // the pane that shows it.
        DocumentTab* newTab = f.docs().tab(1);
        auto* toRight = w->findChild<QPushButton*>(QStringLiteral("CopyToRight"));
        QVERIFY(toRight->isEnabled());
        // The changed block: the right side takes "N40 G1 X10. F200." for its own.
        toRight->click();
        QVERIFY(waitCompared(w));
        // The block is copied as it stands, its number N40 included, even though numbers do not
        // count in the comparison.
        QCOMPARE(newTab->editor()->text().toUtf8(),
                 QByteArray(kNew).replace("N130 G1 X12. F200.", "N40 G1 X10. F200."));
        QVERIFY(newTab->editor()->isModified());
        QCOMPARE(hunks(w), QStringLiteral("8,0/8,1 10,1/11,0"));
        QCOMPARE(w->rightPane()->editor()->text(), newTab->editor()->text());
        // The deleted block copied to the right: the right side gets the line back.
        w->nextDifference();
        // One step led to hunk 1 of the two that remain, so the compare made after the copy had
        // begun again at the first of them.
        QCOMPARE(w->currentHunk(), 1);
        QTest::keyClick(w, Qt::Key_Right, Qt::AltModifier);
        QVERIFY(waitCompared(w));
        QCOMPARE(hunks(w), QStringLiteral("8,0/8,1"));
        // Undo takes back the last copy, and the compare follows.
        QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(waitCompared(w));
        QCOMPARE(hunks(w), QStringLiteral("8,0/8,1 10,1/11,0"));
        // The second undo takes back the earlier copy, so each copy was a step of its own, and the
        // document is kNew again to the byte.
        w->findChild<QPushButton*>(QStringLiteral("UndoCopy"))->click();
        QVERIFY(waitCompared(w));
        QCOMPARE(newTab->editor()->text().toUtf8(), kNew);
        QCOMPARE(hunks(w), QStringLiteral("5,1/5,1 8,0/8,1 10,1/11,0"));
    }

    void aSwitchChangedComparesAgainAndIsKept() {
        MainWindowFixture f;
        CompareWindow* w = compareTapes(f);
        QVERIFY(w);
        w->findChild<QCheckBox*>(QStringLiteral("IgnoreNumbers"))->setChecked(false);
        QVERIFY(waitCompared(w));
        // Every numbered block but the last differs now: one hunk from N10 to N100.
        QCOMPARE(hunks(w), QStringLiteral("2,10/2,10"));
        // The switches are stored as text, 0 for off and 1 for on. By Value is not touched in this
        // test and still has to read as 1.
        QCOMPARE(f.settings->ReadText(QStringLiteral("Compare"), QStringLiteral("Ignore Numbers"),
                                      QString()),
                 QStringLiteral("0"));
        QCOMPARE(
            f.settings->ReadText(QStringLiteral("Compare"), QStringLiteral("By Value"), QString()),
            QStringLiteral("1"));
    }

    void theFileOnDiskAgainstTheUnsavedEdits() {
        MainWindowFixture f;
        f.start({f.write(QStringLiteral("part.src"), "PARTNO A\r\nDCIR 1, 2, 3\r\nFINI\r\n")});
        ScintillaEditor* e = f.active()->editor();
        e->setCursorPosition(1, 0);
        f.type(QStringLiteral("$ NOTE\r"));
        f.form->compareActive();
        CompareWindow* w = f.form->compareWindow();
        QVERIFY(waitCompared(w));
        QCOMPARE(w->findChild<QComboBox*>(QStringLiteral("CompareWith"))->currentText(),
                 QStringLiteral("The file on disk"));
        // A part program is compared as plain text.
        QVERIFY(!w->findChild<QCheckBox*>(QStringLiteral("IgnoreNumbers"))->isChecked());
        QCOMPARE(hunks(w), QStringLiteral("1,1/1,0"));
        // The saved text is no document: nothing is copied into it.
        QVERIFY(!w->findChild<QPushButton*>(QStringLiteral("CopyToRight"))->isEnabled());
        QVERIFY(w->findChild<QPushButton*>(QStringLiteral("CopyToLeft"))->isEnabled());
        // False copies towards the left. The right side has no line in this hunk, so the copy
        // removes the typed note, and the text is back to what was saved, CR LF ends included.
        w->copyHunk(false);
        QVERIFY(waitCompared(w));
        QCOMPARE(w->countText(), QStringLiteral("No differences"));
        QCOMPARE(e->text().toUtf8(), QByteArray("PARTNO A\r\nDCIR 1, 2, 3\r\nFINI\r\n"));
    }

    void aFileChosenAndTheRecoverySnapshot() {
        MainWindowFixture f;
        const QString other = f.write(QStringLiteral("other.tap"), "G1 X1\nG1 X2\n");
        f.start({f.write(QStringLiteral("mine.tap"), "G1 X1\nG1 X3\n")});
        f.type(QStringLiteral("G0 Z5\r"));
        // The flush must come between the two typed lines: it is what leaves M30 as the one line
        // the snapshot lacks.
        f.form->recovery().flush();
        f.type(QStringLiteral("M30\r"));
        // Just one answer is queued. The first choice of a file uses it up; the second finds none
        // and counts as a cancelled dialog.
        f.prompts.openAnswers.push_back(Prompts::FileDialogResult{{other}, 1});
        f.form->compareActive();
        CompareWindow* w = f.form->compareWindow();
        QVERIFY(waitCompared(w));
        auto* with = w->findChild<QComboBox*>(QStringLiteral("CompareWith"));
        QStringList listed;
        for (int i = 0; i < with->count(); ++i)
            listed << with->itemText(i);
        QCOMPARE(listed, (QStringList{"The file on disk", "The recovery snapshot", "A file..."}));
        // The snapshot holds the first line typed ("G0 Z5"), not the second ("M30").
        QVERIFY(w->chooseOther(1));
        QVERIFY(waitCompared(w));
        QCOMPARE(hunks(w), QStringLiteral("1,1/1,0"));
        QVERIFY(w->chooseOther(2));
        QVERIFY(waitCompared(w));
        QCOMPARE(w->rightPane()->caption(), other);
        QCOMPARE(f.prompts.openRequests.size(), 1);
        QCOMPARE(hunks(w), QStringLiteral("0,2/0,0 3,1/1,1"));
        // A file dialog cancelled: the compare shown stays, with its choice.
        QVERIFY(!w->chooseOther(2));
        QCOMPARE(f.prompts.openRequests.size(), 2);
        QCOMPARE(with->currentText(), QStringLiteral("A file..."));
        QCOMPARE(w->rightPane()->caption(), other);
    }

    void stopEndsACompareUnderWay() {
        MainWindowFixture f;
        QByteArray big;
        // The test needs a compare that is still running when comparing() is asked, hence a
        // million blocks a side. The longest line, "N999999 G1 X999" with its LF, is 16 bytes, so
        // the space reserved is enough for the buffer to grow without moving.
        big.reserve(40 * 1000000);
        for (int i = 0; i < 1000000; ++i)
            big += "N" + QByteArray::number(i) + " G1 X" + QByteArray::number(i % 1000) + "\n";
        f.start({f.write(QStringLiteral("big.tap"), big)});
        f.docs().OpenFile(f.write(QStringLiteral("big2.tap"), big + "M30\n"));
        f.docs().bringToFront(0);
        f.form->compareActive();
        CompareWindow* w = f.form->compareWindow();
        QVERIFY(w->comparing());
        QVERIFY(w->findChild<QPushButton*>(QStringLiteral("StopCompare"))->isVisible());
        w->findChild<QPushButton*>(QStringLiteral("StopCompare"))->click();
        // The compare may end a little after the click, so its state is polled. Once stopped it
        // leaves no result at all, not a part of one.
        QTRY_VERIFY(!w->comparing());
        QCOMPARE(w->countText(), QStringLiteral("Stopped"));
        QVERIFY(!w->result());
    }
};

QTEST_MAIN(tst_CompareWindow)
#include "tst_CompareWindow.moc"
