/*
 * Drives the document commands of a whole main window: open, save, save as, reload and close,
 * against real files in a test folder. A typical test writes its files, starts the window, queues
 * answers for the dialogs, runs a command, and then compares the tabs, the bytes on disk and the
 * prompts that were recorded. Answers must be queued before the command runs, since the scripted
 * prompts reply during the call; a question or a file dialog with no answer queued counts as No or
 * cancelled. Typed text goes to the tab in front, so the order of opening and bringToFront decides
 * which document is edited.
 */
#include "support/MainWindowFixture.h"

#include "documents/ui/PageControl.h"
#include "files/DocumentFile.h"
#include "support/FifoGuard.h"

#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <fstream>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace {

/// Rewrites a file as another program would, with a last-write time that surely differs.
void rewrite(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failing QVERIFY in a helper returns from the helper alone. The test is marked as failed,
    // but its body goes on after the call.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(5),
                             QFileDevice::FileModificationTime));
}

/// The address space this process takes up now, in bytes.
qint64 addressSpace() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // A line such as "VmSize:   2048 kB" matches at position 0; cutting its first seven characters
    // leaves the number, stoll skips the blanks before it and stops at " kB", and 2048 * 1024
    // gives 2097152 bytes.
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0)
            return std::stoll(line.substr(7)) * 1024;
    return 0;
}

} // namespace

class tst_DocumentCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before every test function and again before every data row, so no row
    // sees the tabs, prompts or files of the one before.
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    void openingAnOpenFileUnderAnotherCaseKeepsItsEdits() {
        const QString p = f->write(QStringLiteral("Part1.src"), "C1,10\r\n");
        const QString other = f->write(QStringLiteral("other.src"), "O\r\n");
        f->start({p});
        f->type(QStringLiteral("X"));
        f->docs().OpenFile(other);
        // No file has exactly this spelling where the file system tells cases apart, so the open
        // has to find the tab by comparing names without case. Reading the file again would lose
        // the typed X.
        f->docs().OpenFile(f->path(QStringLiteral("pART1.SRC")));
        QCOMPARE(f->docs().count(), 2);
        QCOMPARE(f->active()->path(), p);
        QVERIFY(f->active()->editor()->text().startsWith(QLatin1Char('X')));
        QVERIFY(f->active()->editor()->isModified());
    }

    void untouchedUntitledIsReplacedTypedIntoIsKept() {
        const QString p = f->write(QStringLiteral("a.src"), "A\r\n");
        f->start();
        f->docs().mmNewClick();
        f->docs().OpenFile(p);
        QCOMPARE(f->captions(), QStringList({QStringLiteral("a.src")}));
        f->docs().mmNewClick();
        // The replaced tab was the last one, so the numbering started again.
        QCOMPARE(f->active()->caption(), QStringLiteral("untitled1"));
        // Typing is what protects the tab: the earlier untitled one was empty and gave way to
        // a.src, while this one must stay beside b.src.
        f->type(QStringLiteral("typed"));
        const QString q = f->write(QStringLiteral("b.src"), "B\r\n");
        f->docs().OpenFile(q);
        QCOMPARE(f->captions(), QStringList({QStringLiteral("a.src"), QStringLiteral("untitled1"),
                                             QStringLiteral("b.src")}));
    }

    void closingTheLastTabRestartsUntitledNumbers() {
        f->start();
        f->docs().mmNewClick();
        f->docs().mmNewClick();
        QVERIFY(f->docs().mmCloseAllClick());
        f->docs().mmNewClick();
        QCOMPARE(f->active()->caption(), QStringLiteral("untitled1"));
    }

    void foldersAndMissingFilesOpenNothing() {
        f->start();
        // The folder carries a document's extension, so it can't be turned away by its name. Like
        // the missing file, it must be passed over without an error message.
        QDir().mkpath(f->path(QStringLiteral("folder.src")));
        f->docs().OpenFile(f->path(QStringLiteral("folder.src")));
        f->docs().OpenFile(f->path(QStringLiteral("missing.src")));
        QCOMPARE(f->docs().count(), 0);
        QVERIFY(f->prompts.errors.isEmpty());
    }

    void unreadableFileShowsTheReasonAndLeavesNoTab() {
        f->start();
        // This file exists and can be opened, but reading it from offset 0 fails because nothing
        // is mapped at address zero. That reaches the error path after a successful open, which a
        // missing file would not.
        f->docs().OpenFile(QStringLiteral("/proc/self/mem"));
        QCOMPARE(f->docs().count(), 0);
        QCOMPARE(f->prompts.errors.size(), 1);
    }

    void unditedFilesSaveBackByteForByte_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii crlf") << QByteArray("PART1\r\nC1,10,20\r\n");
        QTest::newRow("lf") << QByteArray("a\nb\n");
        QTest::newRow("utf8") << QByteArray("caf\xc3\xa9\n");
        // The literal is split because a hex escape takes in every hex digit that follows;
        // unsplit, the letters c, a and f would become part of the \xbf escape.
        QTest::newRow("utf8 bom") << QByteArray("\xef\xbb\xbf"
                                                "caf\xc3\xa9\r\n");
        // These bytes are not valid UTF-8, and 0x81 has no character assigned in Windows-1252, so
        // a decoder that replaced what it can't map would change the file on saving.
        QTest::newRow("windows-1252") << QByteArray("\x80\x81\xe9\xff\r\n");
        // The length is given because the constructor would otherwise stop at the first NUL.
        // Eleven bytes are the ten written characters and the literal's own terminator, so the
        // content has a NUL inside and another at its end.
        QTest::newRow("mixed ends and nul") << QByteArray("a\r\nb\nc\rd\0e", 11);
    }
    void unditedFilesSaveBackByteForByte() {
        QFETCH(QByteArray, bytes);
        const QString p = f->write(QStringLiteral("x.tap"), bytes);
        f->start({p});
        QVERIFY(f->docs().mmSaveClick());
        QCOMPARE(f->read(p), bytes);
    }

    void saveWritesRichTextOnlyForRtfNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("rich");
        QTest::newRow(".RTF") << QStringLiteral("a.RTF") << true;
        QTest::newRow(".rtf") << QStringLiteral("b.rtf") << true;
        QTest::newRow(".src") << QStringLiteral("c.src") << false;
    }
    void saveWritesRichTextOnlyForRtfNames() {
        QFETCH(QString, name);
        QFETCH(bool, rich);
        const QString p = f->write(name, "plain\r\n");
        f->start({p});
        f->type(QStringLiteral("X"));
        QVERIFY(f->docs().mmSaveClick());
        const QByteArray saved = f->read(p);
        // The file starts as plain text in every row, so the name alone decides the form: both
        // spellings of the extension must give rich text, and .src must not.
        QCOMPARE(saved.startsWith("{\\rtf"), rich);
        if (!rich)
            QCOMPARE(saved, QByteArray("Xplain\r\n"));
    }

    void richTextKeepsItsFormattingAndSaveAsWritesPlainText() {
        const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
                               "Plain {\\b Bold} text\\par {\\i second}}";
        const QString p = f->write(QStringLiteral("doc.rtf"), rtf);
        f->start({p});
        ScintillaEditor* e = f->active()->editor();
        QCOMPARE(e->text(), QStringLiteral("Plain Bold text\r\nsecond"));
        const RtfDocument shown = e->richDocument();
        // Cutting the run's own range out of the text shows that the bold format covers exactly
        // the word "Bold", and not merely that some run is bold.
        QVERIFY(std::any_of(shown.runs.begin(), shown.runs.end(), [&](const RtfRun& r) {
            return r.format.bold && shown.text.mid(r.start, r.length) == QStringLiteral("Bold");
        }));
        // The formatting is drawn, not only remembered (the editors' default font is bold, so
        // look at the italic one).
        const long italicAt = e->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 17);
        QVERIFY(e->SendScintilla(QsciScintillaBase::SCI_STYLEGETITALIC, italicAt) != 0);
        QVERIFY(f->docs().mmSaveClick());
        // Without an edit the original bytes must come back, including the font table and the
        // spacing of the source, which a newly generated file need not reproduce.
        QCOMPARE(f->read(p), rtf);
        f->type(QStringLiteral("New "));
        QVERIFY(f->docs().mmSaveClick());
        // After an edit the rich text is generated anew, so its exact bytes are left open and just
        // the presence of the bold control word is checked.
        QVERIFY(f->read(p).contains("\\b"));
        const QString target = f->path(QStringLiteral("copy.rtf"));
        f->prompts.saveAnswers.push_back(ScriptedPrompts::files({target}));
        QVERIFY(f->docs().mmSaveAsClick());
        // Unlike Save, Save As writes plain text even under an .rtf name: the braces and control
        // words are gone and the paragraph break is a CR LF pair.
        QCOMPARE(f->read(target), QByteArray("New Plain Bold text\r\nsecond"));
    }

    void saveAsWritesTheNewFileAndRecordsIt() {
        const QString p = f->write(QStringLiteral("a.src"), "A\r\n");
        f->start({p});
        f->type(QStringLiteral("Z"));
        const QString target = f->path(QStringLiteral("b.lst"));
        f->prompts.saveAnswers.push_back(ScriptedPrompts::files({target}));
        QVERIFY(f->docs().mmSaveAsClick());
        QCOMPARE(f->read(target), QByteArray("ZA\r\n"));
        QCOMPARE(f->active()->caption(), QStringLiteral("b.lst"));
        QCOMPARE(f->active()->path(), target);
        // A finished Save As moves the document over to the new file: the tab takes its name and
        // path, the text counts as saved, and the file heads the recent list.
        QVERIFY(!f->active()->editor()->isModified());
        QCOMPARE(f->form->recentFiles().first(), target);
        const auto& req = f->prompts.saveRequests.first();
        QCOMPARE(req.title, QStringLiteral("Pelmar Editor:                Save As"));
        QCOMPARE(req.fileName, QStringLiteral("a.src"));
        QVERIFY(req.confirmOverwrite);
    }

    void aFailedSaveLosesNothing() {
        const QString p = f->write(QStringLiteral("a.src"), "A\r\n");
        // A plain file stands where the target path needs a folder, so creating notafolder/b.src
        // fails whatever rights the test runs with.
        f->write(QStringLiteral("notafolder"), "x");
        f->start({p});
        f->type(QStringLiteral("Z"));
        const auto before = f->active()->recordedTime();
        f->prompts.saveAnswers.push_back(
            ScriptedPrompts::files({f->path(QStringLiteral("notafolder/b.src"))}));
        QVERIFY(!f->docs().mmSaveAsClick());
        QCOMPARE(f->prompts.errors.size(), 1);
        QVERIFY(f->active()->editor()->isModified());
        QCOMPARE(f->active()->path(), p);
        // The recorded time must stay as well as the path and the modified mark, so that the tab
        // still describes the old file, which was never written.
        QCOMPARE(f->active()->recordedTime(), before);
        QCOMPARE(f->read(p), QByteArray("A\r\n"));
    }

    void saveOnADeletedFileAsksForAName() {
        const QString p = f->write(QStringLiteral("a.src"), "A\r\n");
        f->start({p});
        QFile::remove(p);
        // The file has gone, so Save turns to the Save As dialog. No answer is queued for it,
        // which counts as cancelling, hence the false result and the one recorded request.
        QVERIFY(!f->docs().mmSaveClick());
        QCOMPARE(f->prompts.saveRequests.size(), 1);
    }

    // Closing a modified document, answering Yes and cancelling Save As keeps the text.
    void yesThenCancelledSaveAsKeepsTheTab() {
        f->start();
        f->docs().mmNewClick();
        f->type(QStringLiteral("precious"));
        // Yes leads on to Save As, because an untitled document has no file. With no file name
        // queued that dialog is cancelled, and the cancel has to stop the close too, or the text
        // would be lost.
        f->prompts.confirmAnswers.push_back(Prompts::Answer::Yes);
        QVERIFY(!f->docs().pmaClosePageClick());
        QCOMPARE(f->docs().count(), 1);
        QVERIFY(f->active()->editor()->isModified());
        QCOMPARE(f->prompts.confirms.first(),
                 QStringLiteral("File: untitled1, has changed. Save now?"));
    }

    void reloadReopensAtTheEndAndAMissingFileLeavesTheTab() {
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        const QString b = f->write(QStringLiteral("b.src"), "B\r\n");
        f->start({a});
        f->docs().OpenFile(b);
        // Opening b.src left it in front, so a.src is brought back before typing. Reload then
        // discards the edit without asking and puts the tab at the end, which turns the order from
        // a, b to b, a.
        f->docs().bringToFront(0);
        f->type(QStringLiteral("lost"));
        f->docs().Reload1Click();
        QCOMPARE(f->captions(), QStringList({QStringLiteral("b.src"), QStringLiteral("a.src")}));
        QCOMPARE(f->active()->editor()->text(), QStringLiteral("A\r\n"));

        f->type(QStringLiteral("kept"));
        // With the file gone there is nothing to reload from, so the tab must survive with its
        // edit; closing it before finding that out would lose the text.
        QFile::remove(a);
        f->docs().Reload1Click();
        QCOMPARE(f->active()->path(), a);
        QVERIFY(f->active()->editor()->isModified());
        QVERIFY(f->active()->editor()->text().startsWith(QStringLiteral("kept")));
    }

    void saveAllWritesEveryDocumentAndLeavesTheFirstInFront() {
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        const QString b = f->write(QStringLiteral("b.src"), "B\r\n");
        f->start({a});
        f->docs().OpenFile(b);
        // This goes to b.src, which was opened last and is in front; the "1" goes to a.src after
        // the switch. Different digits show that each file got its own text.
        f->type(QStringLiteral("2"));
        f->docs().bringToFront(0);
        f->type(QStringLiteral("1"));
        f->docs().mmSaveAllClick();
        QCOMPARE(f->read(a), QByteArray("1A\r\n"));
        QCOMPARE(f->read(b), QByteArray("2B\r\n"));
        QCOMPARE(f->docs().activeIndex(), 0);
    }

    void openDialogOpensEveryChosenFile() {
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        const QString b = f->write(QStringLiteral("b.lst"), "B\r\n");
        f->start();
        // The 2 is the filter chosen in the dialog. The command has to keep it in openFilterIndex,
        // which is checked at the end.
        f->prompts.openAnswers.push_back(ScriptedPrompts::files({a, b}, 2));
        f->docs().mmOpenClick();
        QCOMPARE(f->captions(), QStringList({QStringLiteral("a.src"), QStringLiteral("b.lst")}));
        const auto& req = f->prompts.openRequests.first();
        QCOMPARE(req.title, QStringLiteral("Pelmar Editor:                Open Files"));
        QCOMPARE(req.filters.size(), 6);
        QVERIFY(req.multiple);
        QCOMPARE(f->docs().openFilterIndex, 2);
    }

    // "untitled1" has no folder part: a file of that name in the working folder is not it.
    void untitledDocumentsAlwaysAskForAName() {
        // The working folder belongs to the whole process. It is put back before the checks, and
        // the save result is held in a variable until then, because a failing check leaves the
        // function at once and later tests would run in the wrong folder.
        const QString here = QDir::currentPath();
        QDir::setCurrent(f->tree.root());
        const QString beside = f->write(QStringLiteral("untitled1"), "keep\r\n");
        f->start();
        f->docs().mmNewClick();
        f->type(QStringLiteral("new"));
        const bool saved = f->docs().mmSaveClick();
        f->docs().Reload1Click();
        QDir::setCurrent(here);
        QVERIFY(!saved);
        // The single request comes from Save. Reload asks for nothing and leaves the text alone,
        // although a file called untitled1 can be found in the working folder.
        QCOMPARE(f->prompts.saveRequests.size(), 1);
        QCOMPARE(f->read(beside), QByteArray("keep\r\n"));
        QCOMPARE(f->docs().count(), 1);
        QCOMPARE(f->active()->path(), QStringLiteral("untitled1"));
        QCOMPARE(f->active()->editor()->text(), QStringLiteral("new"));
        QVERIFY(f->active()->editor()->isModified());
    }

    // Needs a file system that tells cases apart. Since a file with the exact name exists, it wins
    // over the match without case that joins two spellings when just one file is there.
    void namesDifferingInCaseAreTwoDocumentsWhenBothExist() {
        const QString lower = f->write(QStringLiteral("a.src"), "lower\r\n");
        const QString upper = f->write(QStringLiteral("A.src"), "UPPER\r\n");
        f->start({upper});
        f->docs().OpenFile(lower);
        QCOMPARE(f->captions(), QStringList({QStringLiteral("A.src"), QStringLiteral("a.src")}));
        f->type(QStringLiteral("x"));
        QVERIFY(f->docs().mmSaveClick());
        QCOMPARE(f->read(lower), QByteArray("xlower\r\n"));
        QCOMPARE(f->read(upper), QByteArray("UPPER\r\n"));
        QCOMPARE(f->form->recentFiles().mid(0, 2), QStringList({lower, upper}));
    }

    // One file named another way is the document already open: its tab comes to the front,
    // and the tab and the recent list hold the clean path it was first opened under.
    void oneFileUnderAnyOfItsNamesIsOneDocument_data() {
        QTest::addColumn<QString>("alias"); // under the test's folder, or relative to it
        QTest::newRow("dot-dot back into the folder") << u"m/../m/f.src"_qs;
        QTest::newRow("a dot and a doubled slash") << u"./m//f.src"_qs;
        QTest::newRow("a linked folder") << u"linked/f.src"_qs;
        QTest::newRow("a link to the file") << u"f-link.src"_qs;
        QTest::newRow("a hard link") << u"m/hard.src"_qs;
        // The link leads to m/deep, so the system takes ".." to m and reaches m/f.src. Dropping
        // "deep-link/.." from the text would give f.src in the top folder, which is the decoy.
        QTest::newRow("dot-dot after a linked folder") << u"deep-link/../f.src"_qs;
        QTest::newRow("relative to the working folder") << u"@m/../m/f.src"_qs;
    }
    void oneFileUnderAnyOfItsNamesIsOneDocument() {
        QFETCH(QString, alias);
        QVERIFY(QDir().mkpath(f->path(QStringLiteral("m/deep"))));
        const QString file = f->write(QStringLiteral("m/f.src"), "F\r\n");
        const QString other = f->write(QStringLiteral("other.src"), "O\r\n");
        // A decoy where a ".." taken by the text alone would lead.
        f->write(QStringLiteral("f.src"), "DECOY\r\n");
        QVERIFY(QFile::link(f->path(QStringLiteral("m")), f->path(QStringLiteral("linked"))));
        QVERIFY(QFile::link(file, f->path(QStringLiteral("f-link.src"))));
        QVERIFY(
            QFile::link(f->path(QStringLiteral("m/deep")), f->path(QStringLiteral("deep-link"))));
        // QFile::link makes symbolic links on Unix, so the hard link needs the system call. It has
        // no target to resolve: both names belong equally to one file, and just the file's
        // identity can show that they match.
        QVERIFY(::link(QFile::encodeName(file).constData(),
                       QFile::encodeName(f->path(QStringLiteral("m/hard.src"))).constData()) == 0);
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(f->tree.root());
        // A leading @ marks an alias to be passed as it stands, relative to the working folder; it
        // is stripped here. Other aliases get the test folder put in front.
        const QString named = alias.startsWith(u'@') ? alias.mid(1) : f->path(alias);

        f->start({f->path(QStringLiteral("m/../m/f.src"))});
        QCOMPARE(f->active()->path(), file);
        f->docs().OpenFile(other);
        f->docs().OpenFile(named);
        QDir::setCurrent(cwd);
        QCOMPARE(f->captions(),
                 QStringList({QStringLiteral("f.src"), QStringLiteral("other.src")}));
        QCOMPARE(f->docs().activeIndex(), 0);
        QCOMPARE(f->active()->path(), file);
        // Finding the file already open doesn't move it up the recent list: other.src, opened
        // after it, stays first, and no alias is added.
        QCOMPARE(f->form->recentFiles().mid(0, 2), QStringList({other, file}));
    }

    // Where no file is open yet, the name a path gives is cleaned as the system reads it.
    void aPathIsKeptCleanAsTheSystemReadsIt() {
        QVERIFY(QDir().mkpath(f->path(QStringLiteral("m/deep"))));
        const QString file = f->write(QStringLiteral("m/f.src"), "F\r\n");
        f->write(QStringLiteral("f.src"), "DECOY\r\n");
        QVERIFY(
            QFile::link(f->path(QStringLiteral("m/deep")), f->path(QStringLiteral("deep-link"))));
        f->start({f->path(QStringLiteral("deep-link/../f.src"))});
        QCOMPARE(f->active()->path(), file);
        // The text tells the two files apart: "DECOY" here would mean that the path was shortened
        // as text before the link was followed.
        QCOMPARE(f->active()->editor()->text(), QStringLiteral("F\r\n"));
        QCOMPARE(f->form->recentFiles().first(), file);
    }

    // Save As onto a file another tab holds asks first: Yes writes and closes that tab, so
    // one tab holds the file; No writes nothing and leaves both tabs as they were.
    void saveAsOverAnOpenDocumentAsksFirst_data() {
        QTest::addColumn<bool>("otherEdited");
        QTest::addColumn<bool>("yes");
        QTest::newRow("unedited, yes") << false << true;
        QTest::newRow("edited, yes") << true << true;
        QTest::newRow("unedited, no") << false << false;
        QTest::newRow("edited, no") << true << false;
    }
    void saveAsOverAnOpenDocumentAsksFirst() {
        QFETCH(bool, otherEdited);
        QFETCH(bool, yes);
        const MainWindowFixture::TwoDocuments two = f->startWithTwo(false);
        if (otherEdited) {
            f->docs().bringToFront(0);
            f->type(QStringLiteral("1"));
            // Back to b.src, so that the "2" and the Save As apply to it; otherwise a.src would be
            // saved over itself.
            f->docs().bringToFront(1);
        }
        f->type(QStringLiteral("2"));
        // The file is named another way than its tab names it.
        f->prompts.saveAnswers = {ScriptedPrompts::files({f->path(QStringLiteral("./a.src"))})};
        f->prompts.yesNoAnswers = {yes};
        QCOMPARE(f->docs().mmSaveAsClick(), yes);
        QCOMPARE(f->prompts.questions.size(), 1);
        QCOMPARE(f->prompts.questions[0],
                 QStringLiteral("File: ") + two.a +
                     (otherEdited
                          ? QStringLiteral(", is open in another tab, with changes that are not "
                                           "saved. Save over it? That tab is closed and its "
                                           "changes are lost.")
                          : QStringLiteral(", is open in another tab. Save over it? That tab is "
                                           "closed.")));
        if (yes) {
            QCOMPARE(f->read(QStringLiteral("a.src")), QByteArray("2B\r\n"));
            QCOMPARE(f->captions(), QStringList({QStringLiteral("a.src")}));
            QCOMPARE(f->active()->path(), two.a);
            QCOMPARE(f->active()->editor()->text(), QStringLiteral("2B\r\n"));
            QVERIFY(!f->active()->editor()->isModified());
            // Nothing is left for the check for other programs' changes to blame on them.
            f->form->ActivateHandler();
            // Still the one question from Save As: the window must have recorded the file as it
            // was just written, or activating it would ask about a change that came from the
            // editor itself.
            QCOMPARE(f->prompts.questions.size(), 1);
        } else {
            QCOMPARE(f->read(QStringLiteral("a.src")), QByteArray("A\r\n"));
            QCOMPARE(f->captions(),
                     QStringList({QStringLiteral("a.src"), QStringLiteral("b.src")}));
            QCOMPARE(f->docs().tab(0)->editor()->text(),
                     otherEdited ? QStringLiteral("1A\r\n") : QStringLiteral("A\r\n"));
            QCOMPARE(f->active()->path(), two.b);
            QVERIFY(f->active()->editor()->isModified());
        }
    }

    void aHardLinkedFileShowsTheSaveUnderEveryName() {
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        const QString b = f->path(QStringLiteral("b.src"));
        // Both names share one file. A save that wrote a new file and renamed it over a.src would
        // cut that tie and leave the old text under b.src, so the content has to be written into
        // the existing file.
        QVERIFY(::link(QFile::encodeName(a).constData(), QFile::encodeName(b).constData()) == 0);
        f->start({a});
        f->type(QStringLiteral("new "));
        QVERIFY(f->docs().mmSaveClick());
        QCOMPARE(f->read(a), QByteArray("new A\r\n"));
        QCOMPARE(f->read(b), QByteArray("new A\r\n"));
    }

    void undoAfterAReloadBringsTheEditsBack_data() {
        QTest::addColumn<bool>("external");
        QTest::newRow("Reload") << false;
        QTest::newRow("changed by another program") << true;
    }
    void undoAfterAReloadBringsTheEditsBack() {
        QFETCH(bool, external);
        const QString a = f->write(QStringLiteral("a.src"), "N10\r\n");
        TMainForm& w = f->start({a});
        f->type(QStringLiteral("edit "));
        // The new text has other characters than ASCII and other line ends.
        rewrite(a, "N20 Ma\xC3\x9F\nN30\n");
        // Both ways must end alike: one goes through the question asked when the window is
        // activated, answered Yes here, the other through the Reload command, which doesn't ask.
        if (external) {
            f->prompts.yesNoAnswers = {true};
            w.ActivateHandler();
        } else {
            f->docs().Reload1Click();
        }
        ScintillaEditor* e = f->active()->editor();
        QCOMPARE(e->text(), QString::fromUtf8("N20 Ma\xC3\x9F\nN30\n"));
        // Positions are UTF-8 bytes: "N20 Ma" takes 6, the sharp s 2 and the line feed 1, so the
        // second line starts at 9. Counted in characters it would start at 8.
        QCOMPARE(e->lineStart(1), 9);
        QVERIFY(!e->isModified());
        e->undo();
        // Undo reaches back across the reload, so the reload must replace the text as one undoable
        // step in the same editor and keep its history.
        QCOMPARE(e->text(), QStringLiteral("edit N10\r\n"));
        QVERIFY(e->isModified());
        // "edit " is 5 bytes, "N10" 3 and the line end 2. The length must follow the undo, even
        // though the reloaded text had a different size.
        QCOMPARE(e->textLength(), 10);
        // Saved now, the edits go to the file as they stand.
        QVERIFY(f->docs().mmSaveClick());
        QCOMPARE(f->read(a), QByteArray("edit N10\r\n"));
    }

    // Beyond the bound the file is read into a new editor that takes the tab's place.
    void aLongDocumentIsReloadedIntoANewEditor_data() { undoAfterAReloadBringsTheEditsBack_data(); }
    void aLongDocumentIsReloadedIntoANewEditor() {
        QFETCH(bool, external);
        const QByteArray line = QByteArray(998, 'N') + "\r\n";
        // Each line is 1000 bytes. The division rounds down and one line is added, so the file is
        // always longer than the bound: a bound of 2500 would give 3 lines, or 3000 bytes.
        const QByteArray big =
            line.repeated(int(DocumentCommands::kUndoableReloadBytes / line.size()) + 1);
        const QString a = f->write(QStringLiteral("a.tap"), big);
        const QString b = f->write(QStringLiteral("b.src"), "B\r\n");
        TMainForm& w = f->start({a});
        f->docs().OpenFile(b);
        f->docs().bringToFront(0);
        f->type(QStringLiteral("edit"));
        rewrite(a, "short\r\n" + big);
        if (external) {
            f->prompts.yesNoAnswers = {true};
            w.ActivateHandler();
            // A reload after an outside change keeps the tab in its place, while the Reload
            // command below moves it to the end.
            QCOMPARE(f->captions(),
                     QStringList({QStringLiteral("a.tap"), QStringLiteral("b.src")}));
            f->docs().bringToFront(0);
        } else {
            f->docs().Reload1Click();
            QCOMPARE(f->captions(),
                     QStringList({QStringLiteral("b.src"), QStringLiteral("a.tap")}));
        }
        // The editor is fetched after the reload because the tab has a new one by then; a pointer
        // taken earlier would refer to the editor that was replaced.
        ScintillaEditor* e = f->active()->editor();
        QCOMPARE(f->active()->path(), a);
        QVERIFY(e->bytes().startsWith("short\r\nNNN"));
        QVERIFY(!e->isModified());
        // A new editor has no history, so here the typed "edit" can't be brought back, unlike in
        // documents within the bound.
        QVERIFY(!e->canUndo());
        QVERIFY(f->prompts.errors.isEmpty());
        // The new editor is the one the window works with.
        f->type(QStringLiteral("x"));
        QVERIFY(e->bytes().startsWith("xshort"));
    }

    void aFifoNamedAsADocumentOpensNothing() {
        const QString pipe = f->path(QStringLiteral("pipe.src"));
        // Opening a FIFO for reading normally waits until something opens it for writing, so a
        // plain open would hang the window. The path is tried both at start and through OpenFile,
        // and the guard must not have had to step in.
        FifoGuard fifo(pipe);
        QVERIFY(fifo.made());
        f->start({pipe});
        QVERIFY(f->form->isVisible());
        f->docs().OpenFile(pipe);
        QCOMPARE(f->docs().count(), 0);
        QVERIFY(f->prompts.errors.isEmpty());
        QVERIFY(!fifo.hadToUnblock());
    }

    void aFileBeyondWhatTheEditorHoldsIsRefusedBeforeReading() {
        const QString big = f->path(QStringLiteral("huge.tap"));
        QFile sparse(big);
        QVERIFY(sparse.open(QIODevice::WriteOnly));
        // Setting the size leaves a hole instead of writing data, so the file takes almost no disk
        // space while its reported size is one byte over the limit.
        QVERIFY(sparse.resize(DocumentFile::MaxBytes + 1));
        sparse.close();
        f->start();
        f->docs().mmNewClick();
        f->type(QStringLiteral("precious"));
        f->docs().OpenFile(big);
        QCOMPARE(f->prompts.errors.size(), 1);
        QVERIFY2(f->prompts.errors.first().contains(QStringLiteral("editor holds at most")),
                 qPrintable(f->prompts.errors.first()));
        QCOMPARE(f->captions(), QStringList({QStringLiteral("untitled1")}));
        QCOMPARE(f->active()->editor()->text(), QStringLiteral("precious"));
    }

    // Memory runs out in a child process: while reading a file that is read whole (its lines
    // are too long to be shown as they are), or while the editor makes room for the text or
    // takes it. Either way the open fails with a message and the other documents stay.
    void runningOutOfMemoryWhileOpeningLosesNothing_data() {
        // The first column is how much more address space the child may take, as a share of the
        // file's size; the second sets the length of the lines, which picks the way the file is
        // read.
        QTest::addColumn<double>("spare");
        QTest::addColumn<int>("lineBytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("reading") << 0.5 << 9000 << QStringLiteral("Error reading file");
        QTest::newRow("making room in the editor")
            << 0.5 << 80 << QStringLiteral("to hold the text");
        QTest::newRow("copying into the editor") << 1.5 << 80 << QStringLiteral("to hold the text");
    }
    void runningOutOfMemoryWhileOpeningLosesNothing() {
        QFETCH(double, spare);
        QFETCH(int, lineBytes);
        QFETCH(QString, reason);
#ifdef __SANITIZE_ADDRESS__
        QSKIP("The address sanitizer's allocator ends the process where an allocation fails");
#endif
        // The variable decides which role this process plays. Without it, the test writes the file
        // and starts itself again; with it, the test is the child and takes the file's path from
        // the value.
        const QByteArray child = qgetenv("PELMAR_TEST_MEMORY_CHILD");
        if (child.isEmpty()) {
            const QString big = f->path(QStringLiteral("big.tap"));
            QFile file(big);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray line = QByteArray(lineBytes - 2, 'N') + "\r\n";
            // 64 << 20 is 67108864 bytes. With 80-byte lines that makes 838860 of them, 67108800
            // bytes in all; the rounding loses less than one line.
            for (int i = 0; i < (64 << 20) / line.size(); ++i)
                file.write(line);
            file.close();
            QProcess run;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("PELMAR_TEST_MEMORY_CHILD"), big);
            run.setProcessEnvironment(env);
            // An argument of the form function:row makes Qt Test run that single row, so the child
            // repeats exactly the case its parent is in.
            run.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("runningOutOfMemoryWhileOpeningLosesNothing:") +
                       QString::fromLatin1(QTest::currentDataTag())});
            QVERIFY(run.waitForFinished(120000));
            // The exit code counts failed checks, and the exit status tells a crash from a normal
            // end. Both are needed, since running out of memory could end the child before any
            // check is reached.
            QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
                     run.readAllStandardOutput().constData());
            return;
        }
        const QString big = QString::fromLocal8Bit(child);
        f->start();
        f->docs().mmNewClick();
        f->type(QStringLiteral("precious"));
        const qint64 size = QFileInfo(big).size();
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        // The limit covers everything the process has mapped, so the space in use now has to be
        // added. With a file of about 64 MiB, 0.5 leaves some 32 MiB to grow and 1.5 some 96 MiB.
        limit.rlim_cur = rlim_t(addressSpace() + qint64(spare * double(size)));
        QVERIFY(setrlimit(RLIMIT_AS, &limit) == 0);
        f->docs().OpenFile(big);
        // The limit is lifted before the checks, because comparing and reporting need memory
        // themselves.
        limit.rlim_cur = RLIM_INFINITY;
        setrlimit(RLIMIT_AS, &limit);
        QCOMPARE(f->prompts.errors.size(), 1);
        QVERIFY2(f->prompts.errors.first().contains(reason), qPrintable(f->prompts.errors.first()));
        QCOMPARE(f->captions(), QStringList({QStringLiteral("untitled1")}));
        QCOMPARE(f->active()->editor()->text(), QStringLiteral("precious"));
    }

    // Another program put a symbolic link where the file was: a save asks first.
    void aLinkInTheFilesPlaceIsAskedAboutBeforeSaving() {
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        const QString other = f->write(QStringLiteral("other.txt"), "not yours\r\n");
        f->start({a});
        f->type(QStringLiteral("x"));
        QVERIFY(QFile::remove(a));
        QVERIFY(QFile::link(other, a));
        // No answer is queued, so the question counts as No: the save reports failure, the link's
        // target keeps its bytes and the edit stays unsaved.
        QVERIFY(!f->docs().mmSaveClick());
        QCOMPARE(f->prompts.questions.size(), 1);
        QVERIFY2(f->prompts.questions.first().contains(QStringLiteral("a link to ") + other),
                 qPrintable(f->prompts.questions.first()));
        QCOMPARE(f->read(other), QByteArray("not yours\r\n"));
        QVERIFY(f->active()->editor()->isModified());

        f->prompts.yesNoAnswers = {true};
        QVERIFY(f->docs().mmSaveClick());
        // After Yes the text is written through the link, so it ends up in the target file.
        QCOMPARE(f->read(other), QByteArray("xA\r\n"));
        // Once agreed, the next save goes ahead.
        f->type(QStringLiteral("y"));
        QVERIFY(f->docs().mmSaveClick());
        // One question for the refused save and one for the agreed save; the third save must not
        // add another.
        QCOMPARE(f->prompts.questions.size(), 2);
    }

    // Answering No to the reload question leaves the text older than the file; a link that
    // took the file's place is still asked about at the save.
    void aLinkIsAskedAboutEvenAfterTheChangeWasNoticed() {
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        const QString other = f->write(QStringLiteral("other.txt"), "not yours\r\n");
        TMainForm& w = f->start({a});
        f->type(QStringLiteral("x"));
        QVERIFY(QFile::remove(a));
        QVERIFY(QFile::link(other, a));
        // The target is rewritten so that the file seen through a.src differs from the one
        // recorded at opening, which makes the activation ask about a reload.
        rewrite(other, "not yours\r\n");
        f->prompts.yesNoAnswers = {false};
        w.ActivateHandler();
        QCOMPARE(f->prompts.notices, QStringList({QStringLiteral("Changes from other app lost")}));
        QVERIFY(!f->docs().mmSaveClick());
        // The first question was about reloading, the second is the save's own about the link.
        // Having noticed the change already must not silence it, and unanswered it stops the save.
        QCOMPARE(f->prompts.questions.size(), 2);
        QCOMPARE(f->read(other), QByteArray("not yours\r\n"));
    }

    // Ctrl+S in the editor after another program changed the file asks first; No writes
    // nothing. The same time with another size is a change too.
    void saveAsksBeforeOverwritingAnOutsideChange_data() {
        QTest::addColumn<bool>("sameTime");
        QTest::addColumn<bool>("yes");
        QTest::newRow("appended, no") << false << false;
        QTest::newRow("appended, yes") << false << true;
        QTest::newRow("appended at the same time, no") << true << false;
    }
    void saveAsksBeforeOverwritingAnOutsideChange() {
        QFETCH(bool, sameTime);
        QFETCH(bool, yes);
        const QString p = f->write(QStringLiteral("a.src"), "N10\r\n");
        f->start({p});
        // The shortcut is sent as key presses, and Qt matches shortcuts against the active window,
        // so the window has to be active first.
        QVERIFY(QTest::qWaitForWindowActive(f->form.get()));
        const QDateTime opened = QFileInfo(p).lastModified();
        f->type(QStringLiteral("X"));
        {
            QFile file(p);
            QVERIFY(file.open(QIODevice::Append));
            file.write("N20 theirs\r\n");
            file.close();
            // The time is set in a second open, after closing has written the buffered bytes out;
            // a write that followed would move the time again.
            QVERIFY(file.open(QIODevice::Append));
            // In the row with the same time, just the size gives the change away: 5 bytes at
            // opening, 17 after the 12 appended ones.
            QVERIFY(file.setFileTime(sameTime ? opened : opened.addSecs(3),
                                     QFileDevice::FileModificationTime));
        }
        f->prompts.yesNoAnswers = {yes};
        QTest::keySequence(f->active()->editor(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCoreApplication::processEvents();
        QCOMPARE(f->prompts.questions.size(), 1);
        QVERIFY2(f->prompts.questions.first().startsWith(
                     p + QStringLiteral(" has been modified by another application!")),
                 qPrintable(f->prompts.questions.first()));
        QCOMPARE(f->read(QStringLiteral("a.src")),
                 yes ? QByteArray("XN10\r\n") : QByteArray("N10\r\nN20 theirs\r\n"));
        QCOMPARE(f->active()->editor()->isModified(), !yes);
        // Once saved, the next save has nothing to ask.
        if (yes) {
            f->type(QStringLiteral("Y"));
            QTest::keySequence(f->active()->editor(), QKeySequence(Qt::CTRL | Qt::Key_S));
            QCoreApplication::processEvents();
            QCOMPARE(f->prompts.questions.size(), 1);
            // The caret stayed behind the X after the save, so the Y follows it. No question came
            // up because the save recorded the file's new state.
            QCOMPARE(f->read(QStringLiteral("a.src")), QByteArray("XYN10\r\n"));
        }
    }

private:
    // Set in init and released in cleanup, so a test can use it without checking for null.
    std::unique_ptr<MainWindowFixture> f;
};

// The tests show real windows and editors, so they need a full QApplication rather than a core
// one.
QTEST_MAIN(tst_DocumentCommands)
#include "tst_DocumentCommands.moc"
