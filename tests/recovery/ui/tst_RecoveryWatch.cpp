/*
 * Drives an editor's main window through its crash recovery: documents are typed into, snapshot
 * files appear in the recovery folder, and the tests check when those files are written, removed,
 * offered and turned back into documents. No process is really killed. keepSnapshots() reads the
 * files into memory, and killAndRestart() closes the window, writes them back as if from an
 * earlier boot and starts again. The tests work through the shared fixture f, which init() makes
 * and cleanup() drops. Answers to dialogs are queued in f->prompts and have to be there before the
 * call that asks.
 */
#include "support/MainWindowFixture.h"

#include "colouring/TextClass.h"
#include "documents/ui/Rname_P.h"
#include "recovery/RecoveryStore.h"
#include "recovery/ui/RecoveryWatch.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a keyboard or an input method delivers: the characters themselves, not a key code.
void typeCharacters(QWidget* editor, const QString& text) {
    // Sends one key event per QChar, so a character outside the Basic Multilingual Plane would
    // arrive as two surrogate halves. The strings used here stay inside it.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor, &release);
    }
    // Work that the keys have queued runs before the caller looks at the editor. During a
    // piecewise copy this also lets the copy move on, so tests check copying() again after typing.
    QCoreApplication::processEvents();
}

// Returns -1 when the path cannot be read, which equals no real mode, so a missing file fails the
// comparison.
int modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    // The mask drops the file type bits: a regular file with st_mode 0100600 gives 0600.
    return int(st.st_mode & 0777);
}

} // namespace

class tst_RecoveryWatch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each data row as well, so rows start with a fixture of their own.
    void init() { f = std::make_unique<MainWindowFixture>(); }
    // Runs after a failed or skipped test too. The unmount comes before f.reset() because the
    // mount point lies in a folder of the fixture, and MNT_DETACH lets it succeed while the
    // window, still alive here, has files open there.
    void cleanup() {
        if (!m_mounted.isEmpty())
            ::umount2(QFile::encodeName(m_mounted).constData(), MNT_DETACH);
        // The same test object serves the whole run, so a path left here would be unmounted again
        // after the next test.
        m_mounted.clear();
        f.reset();
    }

    void snapshotIsWrittenAfterAChangeAndGoesWithIt_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("saved") << QStringLiteral("save");
        QTest::newRow("closed without saving") << QStringLiteral("close");
        QTest::newRow("reloaded") << QStringLiteral("reload");
        QTest::newRow("typing undone") << QStringLiteral("undo");
    }
    // Covers the ways a document stops having unsaved text; after each of them its snapshot has to
    // be gone.
    void snapshotIsWrittenAfterAChangeAndGoesWithIt() {
        QFETCH(QString, how);
        const QString p = f->write(QStringLiteral("part.src"), "C1,10\r\n");
        f->start({p});
        // The first delay is the pause in typing to wait for, the second the longest a snapshot
        // may be put off. Both are short here because the first snapshot has to come from the
        // timer, without flush().
        f->form->recovery().setDelays(10, 100);
        f->type(QStringLiteral("X"));
        QTRY_COMPARE(snapshots().size(), 1);
        const QString file = QDir(f->recoveryFolder()).filePath(snapshots().first());
        QCOMPARE(modeOf(file), 0600);
        QCOMPARE(modeOf(f->recoveryFolder()), 0700);
        // The file begins with a header, so only its end is compared. The caret was at the start
        // of the text, which puts the X before C1.
        QVERIFY(f->read(file).endsWith("XC1,10\r\n"));

        if (how == QLatin1String("save")) {
            QVERIFY(f->docs().mmSaveClick());
        } else if (how == QLatin1String("close")) {
            // Queued first because the question is asked inside pmaClosePageClick().
            f->prompts.confirmAnswers.push_back(Prompts::Answer::No);
            QVERIFY(f->docs().pmaClosePageClick());
        } else if (how == QLatin1String("reload")) {
            f->docs().Reload1Click();
            QCOMPARE(f->active()->editor()->text(), QStringLiteral("C1,10\r\n"));
        } else {
            // The X was the only change, so one undo brings the document back to its unmodified
            // state.
            f->active()->editor()->undo();
            QVERIFY(!f->active()->editor()->isModified());
        }
        // Settles outstanding recovery work now, so the check below does not depend on the delays.
        f->form->recovery().flush();
        QCOMPARE(snapshots(), QStringList());
        // A close answered Cancel keeps the document, and its snapshot with it.
        if (how == QLatin1String("save")) {
            f->type(QStringLiteral("Y"));
            f->form->recovery().flush();
            QCOMPARE(snapshots().size(), 1);
            f->prompts.confirmAnswers.push_back(Prompts::Answer::Cancel);
            QVERIFY(!f->docs().pmaClosePageClick());
            f->form->recovery().flush();
            QCOMPARE(snapshots().size(), 1);
        }
    }

    // A snapshot waits for a pause in the typing, but not longer than the longest delay.
    void typingThatGoesOnIsKeptAfterTheLongestDelay() {
        const QString p = f->write(QStringLiteral("part.src"), "C1,10\r\n");
        f->start({p});
        // A pause of an hour cannot come about within the test, so only the longest delay of 100
        // ms can produce the snapshot.
        f->form->recovery().setDelays(60 * 60 * 1000, 100);
        QElapsedTimer typing;
        typing.start();
        // Typing goes on about every 10 ms. The limit of 5 seconds ends the loop if no snapshot
        // comes, and the comparison after it then fails.
        while (snapshots().isEmpty() && typing.elapsed() < 5000) {
            f->type(QStringLiteral("x"));
            QTest::qWait(10);
        }
        QCOMPARE(snapshots().size(), 1);
    }

    // A large text is copied a piece at a time between events: what is typed while the copy
    // goes on, among the bytes copied already and among those still to come, is in the
    // snapshot, which holds the text as it stands when the copy is done.
    void typingDuringTheCopyIsInTheSnapshot() {
        // The lines are numbered (N0 G01 X0, N1 G01 X1 and so on), so a piece that is lost,
        // doubled or misplaced changes the text and shows in the comparison.
        QByteArray text;
        for (int i = 0; text.size() < 256 * 1024; ++i)
            text += "N" + QByteArray::number(i) + " G01 X" + QByteArray::number(i % 97) + "\r\n";
        const QString p = f->write(QStringLiteral("big.tap"), text);
        f->start({p});
        RecoveryWatch& watch = f->form->recovery();
        // Pieces this small against a text of 256 KiB keep the copy going long enough to type into
        // it.
        watch.setCopyPiece(64);
        // Here the short pause starts the copy, and the longest delay is out of reach.
        watch.setDelays(10, 60 * 60 * 1000);
        ScintillaEditor* e = f->active()->editor();
        typeCharacters(e, QStringLiteral("A"));
        QElapsedTimer waited;
        waited.start();
        // Turns the event loop in single steps, to stop soon after the copy has begun and well
        // before it is done.
        while (!watch.copying(f->active()) && waited.elapsed() < 5000)
            QCoreApplication::processEvents();
        QVERIFY(watch.copying(f->active()));
        // No later snapshot may stand in for this one.
        watch.setDelays(60 * 60 * 1000, 60 * 60 * 1000);
        // The caret still stands behind the A, so the B goes near the start, among bytes the copy
        // takes first. The Z typed after the jump to the end falls among those it takes last.
        typeCharacters(e, QStringLiteral("B"));
        e->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        typeCharacters(e, QStringLiteral("Z"));
        // Shows that both characters were typed while the copy was running. Without this check the
        // test could pass on a copy that had ended before them.
        QVERIFY(watch.copying(f->active()));
        const QByteArray expected = "AB" + text + "Z";
        QTRY_COMPARE(snapshots().size(), 1);
        const QString file = QDir(f->recoveryFolder()).filePath(snapshots().first());
        // Gives the text behind the header, or nothing while the header does not parse, so the
        // polling below can begin before the file is complete.
        const auto body = [&] {
            const QByteArray kept = f->read(file);
            qsizetype headerSize = 0;
            return RecoverySnapshot::parseHeader(kept, &headerSize) ? kept.mid(headerSize)
                                                                    : QByteArray();
        };
        // Polls on the size alone; the full content is compared once, after the size is right.
        QTRY_COMPARE_WITH_TIMEOUT(body().size(), expected.size(), 10000);
        QCOMPARE(body(), expected);
        QVERIFY(!watch.copying(f->active()));
    }

    void everySnapshotOfTheRunGoesOnANormalExit() {
        f->startWithTwo(true);
        f->form->recovery().flush();
        QCOMPARE(snapshots().size(), 2);
        // One No for each of the two modified documents the closing window asks about.
        f->prompts.confirmAnswers = {Prompts::Answer::No, Prompts::Answer::No};
        f->closeWindow();
        QCOMPARE(snapshots(), QStringList());
    }

    // Recovered and saved, a document gets the very bytes Save gave it before the kill.
    void recoveredDocumentSavesWhatSaveWouldHaveWritten_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("asksForUtf8");
        const QString e = u"\u00E9"_qs;
        QTest::newRow("UTF-8") << QStringLiteral("u.src") << QByteArray("caf\xC3\xA9\n") << e
                               << false;
        // The literal is split after \xBF because c, a and f are hexadecimal digits: written in
        // one piece, \xBFcaf would be read as a single escape.
        QTest::newRow("UTF-8 with a BOM") << QStringLiteral("b.src")
                                          << QByteArray("\xEF\xBB\xBF"
                                                        "caf\xC3\xA9\r\n")
                                          << e << false;
        QTest::newRow("Windows-1252") << QStringLiteral("w.src") << QByteArray("Ma\xDF \x80\r\n")
                                      << u"\u00FC\u20AC"_qs << false;
        QTest::newRow("Windows-1252 and a character it cannot hold")
            << QStringLiteral("x.src") << QByteArray("Ma\xDF\r\n") << u"\u4E2D"_qs << true;
        QTest::newRow("ASCII with CRLF, a line added")
            << QStringLiteral("c.src") << QByteArray("C1,10\r\nC2,20\r\n") << QStringLiteral("N5\n")
            << false;
        QTest::newRow("ASCII with CR")
            << QStringLiteral("r.src") << QByteArray("A\rB\r") << QStringLiteral("Z\n") << false;
        QTest::newRow("ASCII that takes a character beyond it")
            << QStringLiteral("a.tap") << QByteArray("G01\n") << e << false;
        QTest::newRow("rich text")
            << QStringLiteral("doc.rtf") << QByteArray("{\\rtf1\\ansi Ma\\'df {\\b bold}\\par}")
            << QStringLiteral("plain ") << false;
        QTest::newRow("rich text under another name")
            << QStringLiteral("rich.src") << QByteArray("{\\rtf1\\ansi {\\i it}\\par}")
            << QStringLiteral("x") << false;
        QTest::newRow("untitled") << QString() << QByteArray() << u"N1 \u00E9\n"_qs << false;
    }
    // The expected bytes are not spelled out in the rows. The document is saved once without a
    // kill, and the result is compared with what Save writes after recovery from the snapshot
    // taken before that first save.
    void recoveredDocumentSavesWhatSaveWouldHaveWritten() {
        QFETCH(QString, name);
        QFETCH(QByteArray, file);
        QFETCH(QString, typed);
        QFETCH(bool, asksForUtf8);
        const bool untitled = name.isEmpty();
        // An untitled document has its caption where others have a file path, and both the offer
        // and tabOf() use it as the document's identity.
        const QString p = untitled ? QStringLiteral("untitled1") : f->write(name, file);
        if (untitled) {
            f->start();
            f->docs().mmNewClick();
        } else {
            f->start({p});
        }
        typeInto(f->active()->editor(), typed);
        const QString text = f->active()->editor()->text();
        // Has to come before the save below, which removes the snapshot.
        const QList<Kept> kept = keepSnapshots();
        QCOMPARE(kept.size(), 1);

        // What Save writes without a kill.
        const QString saved1 = untitled ? f->path(QStringLiteral("saved1.src")) : p;
        if (untitled)
            f->prompts.saveAnswers.push_back(ScriptedPrompts::files({saved1}));
        if (asksForUtf8)
            f->prompts.confirmAnswers.push_back(Prompts::Answer::Yes);
        QVERIFY(f->docs().mmSaveClick());
        const QByteArray expected = f->read(saved1);
        // Puts the original bytes back, so that the recovered document meets the file as it was
        // before the first save.
        if (!untitled)
            f->write(name, file);
        killAndRestart(kept, {{Prompts::RecoveryAnswer::Recover}});

        QCOMPARE(f->prompts.recoveryOffers.size(), 1);
        QCOMPARE(f->prompts.recoveryOffers[0].size(), 1);
        QCOMPARE(f->prompts.recoveryOffers[0][0].document, p);
        DocumentTab* t = tabOf(p);
        QVERIFY(t);
        // Save works on the document in front, which need not be the recovered one.
        for (int i = 0; i < f->docs().count(); ++i)
            if (f->docs().tab(i) == t)
                f->docs().bringToFront(i);
        QCOMPARE(t->caption(), untitled ? p : QFileInfo(p).fileName());
        // The recovered text is not in any file yet, so the document has to count as modified.
        QVERIFY(t->editor()->isModified());
        QCOMPARE(t->editor()->text(), text);

        // A second name keeps the untitled document's two saves apart, so the bytes read below can
        // only come from this one.
        const QString saved2 = untitled ? f->path(QStringLiteral("saved2.src")) : p;
        if (untitled)
            f->prompts.saveAnswers.push_back(ScriptedPrompts::files({saved2}));
        // The file was written since its text was kept: the save asks before it overwrites.
        f->prompts.yesNoAnswers = {true};
        if (asksForUtf8)
            f->prompts.confirmAnswers.push_back(Prompts::Answer::Yes);
        QVERIFY(f->docs().mmSaveClick());
        QCOMPARE(f->read(saved2), expected);
        f->form->recovery().flush();
        QCOMPARE(snapshots(), QStringList());
    }

    // A recovered document is coloured and shown as the same file opened is.
    void recoveredDocumentIsColouredAsItsFileOpened_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("language");
        QTest::newRow("program") << QStringLiteral("p.src") << QByteArray("DPT1,0,0\r\n")
                                 << int(ColourLanguage::Compac);
        QTest::newRow("tape") << QStringLiteral("t.tap") << QByteArray("N10 G01 X1.\r\n")
                              << int(ColourLanguage::Tape);
        QTest::newRow("untitled") << QString() << QByteArray() << int(ColourLanguage::Compac);
        QTest::newRow("plain text")
            << QStringLiteral("n.txt") << QByteArray("DPT1,0,0\r\n") << int(ColourLanguage::None);
    }
    void recoveredDocumentIsColouredAsItsFileOpened() {
        QFETCH(QString, name);
        QFETCH(QByteArray, file);
        QFETCH(int, language);
        const bool untitled = name.isEmpty();
        const QString p = untitled ? QStringLiteral("untitled1") : f->write(name, file);
        if (untitled) {
            f->start();
            f->docs().mmNewClick();
        } else {
            f->start({p});
        }
        ScintillaEditor* opened = f->active()->editor();
        QCOMPARE(int(opened->colourLanguage()), language);
        // Without a change there would be no snapshot. A space is enough for a file with content,
        // while the untitled document needs text that can be coloured for the style check at the
        // end.
        typeInto(opened, untitled ? QStringLiteral("DPT1,0,0") : QStringLiteral(" "));
        // Read now, because killAndRestart() ends the window this editor belongs to.
        const bool lineNumbers = opened->lineNumberWidth() > 0;
        killAndRestart(keepSnapshots(), {{Prompts::RecoveryAnswer::Recover}});
        DocumentTab* t = tabOf(p);
        QVERIFY(t);
        ScintillaEditor* e = t->editor();
        QCOMPARE(int(e->colourLanguage()), language);
        QCOMPARE(e->coloured(), language != int(ColourLanguage::None));
        QCOMPARE(e->lineNumberWidth() > 0, lineNumbers);
        // Scintilla styles text only as far as it needs to for display; 0 and -1 ask for the whole
        // document at once.
        e->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
        long styled = 0;
        const long length = e->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        // Keeps the highest style number found. It stays 0 when every byte has the default style,
        // which is what plain text must give.
        for (long at = 0; at < length; ++at)
            styled =
                std::max(styled, long(e->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, at)));
        QCOMPARE(styled != 0, language != int(ColourLanguage::None));
    }

    // The offer says how each file stands; Later keeps everything for the next start, Discard
    // throws it away.
    void offersTellHowTheFilesStandAndWaitUntilAnswered() {
        const QString same = f->write(QStringLiteral("same.src"), "S\r\n");
        const QString changed = f->write(QStringLiteral("changed.src"), "C\r\n");
        const QString gone = f->write(QStringLiteral("gone.src"), "G\r\n");
        f->start({same});
        f->docs().mmNewClick();
        // Of the two new documents only the second is typed into. The first stays unmodified and
        // gets no snapshot, hence four snapshots below and not five.
        f->docs().mmNewClick();
        typeInto(f->active()->editor(), QStringLiteral("new"));
        f->docs().OpenFile(changed);
        typeInto(f->active()->editor(), QStringLiteral("c"));
        f->docs().OpenFile(gone);
        typeInto(f->active()->editor(), QStringLiteral("g"));
        for (int i = 0; i < f->docs().count(); ++i)
            if (f->docs().tab(i)->path() == same) {
                f->docs().bringToFront(i);
                typeInto(f->active()->editor(), QStringLiteral("s"));
            }
        const QList<Kept> kept = keepSnapshots();
        QCOMPARE(kept.size(), 4);
        QFile c(changed);
        QVERIFY(c.open(QIODevice::ReadWrite));
        // The content stays the same and the time moves back by 5000 seconds, so the file has to
        // count as changed by its time alone, even though it is now older.
        QVERIFY(c.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-5000),
                              QFileDevice::FileModificationTime));
        c.close();
        QVERIFY(QFile::remove(gone));

        // One dialog with an empty list of answers stands for Later, and all four files are still
        // there afterwards.
        killAndRestart(kept, {{}});
        QCOMPARE(f->prompts.recoveryOffers.size(), 1);
        // Keyed by document, so the test does not rely on the order of the offers.
        QHash<QString, Prompts::RecoveryOffer::OnDisk> states;
        for (const Prompts::RecoveryOffer& o : f->prompts.recoveryOffers[0]) {
            QVERIFY(o.snapshotTime.isValid());
            QVERIFY(qAbs(o.snapshotTime.secsTo(QDateTime::currentDateTimeUtc())) < 60);
            states.insert(o.document, o.onDisk);
        }
        using OnDisk = Prompts::RecoveryOffer::OnDisk;
        const QHash<QString, OnDisk> want{{same, OnDisk::Unchanged},
                                          {changed, OnDisk::Changed},
                                          {gone, OnDisk::Missing},
                                          {QStringLiteral("untitled2"), OnDisk::NewDocument}};
        QCOMPARE(states, want);
        QCOMPARE(snapshots().size(), 4);

        // Asked again at the next start; one recovered, the others discarded.
        f->prompts.recoveryOffers.clear();
        f->prompts.recoveryAnswers = {
            {Prompts::RecoveryAnswer::Discard, Prompts::RecoveryAnswer::Recover,
             Prompts::RecoveryAnswer::Discard, Prompts::RecoveryAnswer::Discard}};
        // The snapshots on disk already carry the earlier boot, so a plain close and restart will
        // do here, without killAndRestart().
        f->closeWindow();
        f->restart();
        f->start();
        QCOMPARE(f->prompts.recoveryOffers.size(), 1);
        QCOMPARE(f->prompts.recoveryOffers[0].size(), 4);
        // Which document comes second is not fixed, so the name is taken from the offer that was
        // answered Recover.
        const QString second = f->prompts.recoveryOffers[0][1].document;
        QVERIFY(tabOf(second));
        f->form->recovery().flush();
        // The three discarded files are gone. The recovered document is still unsaved and keeps
        // one snapshot.
        QCOMPARE(snapshots().size(), 1);
        if (second == QLatin1String("untitled2")) {
            // A new document made now comes after the recovered one.
            f->docs().mmNewClick();
            QCOMPARE(f->active()->caption(), QStringLiteral("untitled3"));
        }
    }

    // Recovered but not yet saved, a document survives a second kill as well.
    void recoveredDocumentSurvivesASecondKill() {
        const QString p = f->write(QStringLiteral("p.src"), "P\r\n");
        f->start({p});
        typeInto(f->active()->editor(), QStringLiteral("one "));
        killAndRestart(keepSnapshots(), {{Prompts::RecoveryAnswer::Recover}});
        // Typing goes in at the start of the text, so each round puts its word in front: first
        // "one P", then "two one P".
        QCOMPARE(f->active()->editor()->text(), QStringLiteral("one P\r\n"));
        typeInto(f->active()->editor(), QStringLiteral("two "));
        killAndRestart(keepSnapshots(), {{Prompts::RecoveryAnswer::Recover}});
        QCOMPARE(f->prompts.recoveryOffers.size(), 1);
        QCOMPARE(f->active()->editor()->text(), QStringLiteral("two one P\r\n"));
        QCOMPARE(f->read(p), QByteArray("P\r\n"));
        // Closed without saving, it is gone for good.
        f->prompts.confirmAnswers.push_back(Prompts::Answer::No);
        QVERIFY(f->docs().pmaClosePageClick());
        f->form->recovery().flush();
        QCOMPARE(snapshots(), QStringList());
    }

    // A snapshot of a program still running is not offered; snapshot files that are not whole
    // are moved aside, other files left alone, and the start goes on.
    void liveAndDamagedSnapshotsAreNotOffered() {
        // Works on the folder the window will use, so the files are in place before it starts.
        const RecoveryStore store(f->recoveryFolder());
        RecoverySnapshot live;
        live.path = f->path(QStringLiteral("live.src"));
        live.caption = QStringLiteral("live.src");
        live.snapshotTime = QDateTime::currentDateTimeUtc();
        // The identity of this test's own process, which is running, makes the snapshot a live
        // one.
        live.process = ProcessIdentity::current();
        const QString liveName = RecoveryStore::newName();
        // write() returns the error text, so an empty string means success.
        QVERIFY(store.write(liveName, live, {}, "live text").isEmpty());
        const QString torn = RecoveryStore::newName();
        const QByteArray whole = f->read(QDir(store.folder()).filePath(liveName));
        // Two bytes short, the file keeps a whole header and loses only the end of "live text", so
        // the header alone cannot show the damage.
        f->write(QDir(store.folder()).filePath(torn), whole.left(whole.size() - 2));
        f->write(QDir(store.folder()).filePath(RecoveryStore::newName()), "not a snapshot");
        f->write(QDir(store.folder()).filePath(QStringLiteral("notes.txt")), "left here");
        f->start();
        QCOMPARE(f->prompts.recoveryOffers.size(), 0);
        QVERIFY(f->prompts.errors.isEmpty());
        QStringList bad = QDir(store.folder()).entryList({QStringLiteral("*.bad")});
        // The torn file and the one that never was a snapshot.
        QCOMPARE(bad.size(), 2);
        QVERIFY(bad.contains(torn + QStringLiteral(".bad")));
        QCOMPARE(f->read(QDir(store.folder()).filePath(QStringLiteral("notes.txt"))),
                 QByteArray("left here"));
        QCOMPARE(snapshots(), QStringList{liveName});
    }

    // Renamed while modified, a document's kept text belongs to its new name: recovered after
    // a kill it opens under that name, and Save writes that file, not the old one again.
    void aRenamedDocumentIsRecoveredUnderItsNewName() {
        const QString p = f->write(QStringLiteral("old.src"), "P\r\n");
        TMainForm& form = f->start({p});
        typeInto(f->active()->editor(), QStringLiteral("kept "));
        // Has a snapshot written under the old name, so that the rename has one to bring up to
        // date.
        f->form->recovery().flush();
        QCOMPARE(snapshots().size(), 1);
        TRName* dialog = form.renameDialog();
        // Rename1Click() returns only once the dialog is answered, so the answer is queued first
        // and runs from the dialog's own event loop.
        QTimer::singleShot(0, dialog, [dialog] {
            dialog->Edit1->setText(QStringLiteral("new.src"));
            dialog->Button1->click();
        });
        form.Rename1Click();
        const QString q = f->path(QStringLiteral("new.src"));
        QCOMPARE(f->active()->path(), q);

        killAndRestart(keepSnapshots(), {{Prompts::RecoveryAnswer::Recover}});
        QCOMPARE(f->prompts.recoveryOffers.size(), 1);
        QCOMPARE(f->prompts.recoveryOffers.first().size(), 1);
        QCOMPARE(f->prompts.recoveryOffers.first().first().document, q);
        // The rename moved the file without altering it, so no difference may be reported under
        // the new name.
        QCOMPARE(f->prompts.recoveryOffers.first().first().onDisk,
                 Prompts::RecoveryOffer::OnDisk::Unchanged);
        QCOMPARE(f->active()->path(), q);
        QCOMPARE(f->active()->editor()->text(), QStringLiteral("kept P\r\n"));
        QVERIFY(f->docs().mmSaveClick());
        QCOMPARE(f->read(q), QByteArray("kept P\r\n"));
        QVERIFY(!QFile::exists(p));
    }

    // A recovery folder that cannot take the snapshot (a file in its place, a full file
    // system) is told once, naming the folder and the reason, and the snapshot is tried again
    // until it is written, with no more typing.
    void aFolderThatTakesNoSnapshotIsToldOnceAndTriedAgain_data() {
        QTest::addColumn<bool>("full");
        QTest::newRow("a file in the folder's place") << false;
        QTest::newRow("a full file system") << true;
    }
    void aFolderThatTakesNoSnapshotIsToldOnceAndTriedAgain() {
        QFETCH(bool, full);
        const QString state = f->path(QStringLiteral("state"));
        QVERIFY(QDir().mkpath(state));
        QString blocker = state + QStringLiteral("/Pelmar Editor");
        if (full) {
            // Mounting takes root rights; without them, or where the mount fails, the row is
            // skipped.
            if (::geteuid() != 0 || ::mount("tmpfs", QFile::encodeName(state).constData(), "tmpfs",
                                            0, "size=64k,mode=0700") != 0)
                QSKIP("Cannot mount a small file system here");
            // Noted right after the mount, so cleanup() undoes it even if a check below fails.
            m_mounted = state;
            // Made before the space runs out; otherwise the failure would be in creating the
            // folder and not in writing the snapshot.
            QVERIFY(QDir().mkpath(f->recoveryFolder()));
            blocker = state + QStringLiteral("/filler");
            QFile filler(blocker);
            // Unbuffered, so that write() itself meets the full file system. A buffer would accept
            // the block and hide the failure from the loop below.
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(4096, 'x');
            // Ends at the first block that is refused or only partly written. With 64 KiB in all,
            // that takes at most 16 blocks of 4096 bytes.
            while (filler.write(block) == block.size()) {
            }
        } else {
            f->write(QStringLiteral("state/Pelmar Editor"), "not a folder");
        }
        const QString p = f->write(QStringLiteral("part.src"), "C1,10\r\n");
        f->start({p});
        f->form->recovery().setDelays(10, 100);
        f->type(QStringLiteral("X"));
        QTRY_COMPARE(f->prompts.errors.size(), 1);
        const QString told = f->prompts.errors.first();
        QVERIFY2(told.contains(f->recoveryFolder()), qPrintable(told));
        QVERIFY2(told.contains(full ? QStringLiteral("No space left")
                                    : QStringLiteral("Cannot create the folder")),
                 qPrintable(told));
        f->type(QStringLiteral("Y"));
        // Longer than both delays set above, which gives a second message time to appear if there
        // were one.
        QTest::qWait(300);
        QCOMPARE(f->prompts.errors.size(), 1);

        QVERIFY(QFile::remove(blocker));
        QTRY_COMPARE_WITH_TIMEOUT(snapshots().size(), 1, 5000);
        // The Y typed after the failure is in the snapshot as well: the retry writes the text as
        // it now stands.
        QVERIFY(f->read(QDir(f->recoveryFolder()).filePath(snapshots().first()))
                    .endsWith("XYC1,10\r\n"));
        QCOMPARE(f->prompts.errors.size(), 1);
    }

private:
    // A snapshot file held in memory, since the files themselves go when the window closes.
    struct Kept {
        QString name;
        QByteArray bytes;
    };

    // Lists only *.snapshot files, so those moved aside as *.bad do not count. A folder that does
    // not exist gives an empty list.
    QStringList snapshots() const {
        return QDir(f->recoveryFolder())
            .entryList({QStringLiteral("*.snapshot")}, QDir::Files, QDir::Name);
    }
    // Line breaks are sent as the Return key, so the editor puts in the document's own line
    // ending. "N5\n" splits into "N5" and an empty part: N5 is typed, then Return, then nothing.
    void typeInto(ScintillaEditor* e, const QString& text) {
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(e, Qt::Key_Return);
            typeCharacters(e, lines[i]);
        }
    }
    /// The snapshot files as they stand once every change is in one, as a kill would leave
    /// them.
    QList<Kept> keepSnapshots() {
        f->form->recovery().flush();
        QList<Kept> out;
        for (const QString& name : snapshots())
            out.append({name, f->read(QDir(f->recoveryFolder()).filePath(name))});
        return out;
    }
    /// Ends the window, puts the kept snapshots back as a killed process would have left them
    /// (its process gone), and starts again with the answers for the recovery dialog.
    void killAndRestart(const QList<Kept>& kept,
                        std::deque<QList<Prompts::RecoveryAnswer>> answers) {
        f->prompts.confirmAnswers.clear();
        // More answers than any test here has documents to close; what is left over is cleared
        // after the close.
        for (int i = 0; i < 8; ++i)
            f->prompts.confirmAnswers.push_back(Prompts::Answer::No);
        // A normal exit removes the snapshots, which is why they are written back below from the
        // kept copies.
        f->closeWindow();
        f->prompts.confirmAnswers.clear();
        const RecoveryStore store(f->recoveryFolder());
        for (const Kept& k : kept) {
            qsizetype headerSize = 0;
            auto s = RecoverySnapshot::parseHeader(k.bytes, &headerSize);
            QVERIFY(s);
            // The snapshots name this very process, which is still running, and would be taken for
            // live ones. Another boot id makes their process count as gone.
            s->process.bootId = QStringLiteral("a boot before this one");
            QVERIFY(
                store.write(k.name, *s, {}, QByteArrayView(k.bytes).sliced(headerSize)).isEmpty());
        }
        f->restart();
        // Leaves only the offers of the coming start, so tests can expect exactly one dialog. The
        // answers have to be queued before start(), which asks for them.
        f->prompts.recoveryOffers.clear();
        f->prompts.recoveryAnswers = std::move(answers);
        f->start();
    }
    // Finds a document by its path, or by its caption when untitled; null when no tab has it.
    DocumentTab* tabOf(const QString& path) {
        for (int i = 0; i < f->docs().count(); ++i)
            if (f->docs().tab(i)->path() == path)
                return f->docs().tab(i);
        return nullptr;
    }

    std::unique_ptr<MainWindowFixture> f;
    // Empty unless a test has mounted a file system that cleanup() must detach.
    QString m_mounted;
};

QTEST_MAIN(tst_RecoveryWatch)
#include "tst_RecoveryWatch.moc"
