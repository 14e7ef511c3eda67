#include "support/MainWindowFixture.h"

#include "documents/ui/PageControl.h"

#include <QFileInfo>

#include <algorithm>

class DocumentCommandsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    void openingAnOpenFileUnderAnotherCaseKeepsItsEdits() {
        const QString p = f->write(QStringLiteral("Part1.src"), "C1,10\r\n");
        const QString other = f->write(QStringLiteral("other.src"), "O\r\n");
        f->start({p});
        f->type(QStringLiteral("X"));
        f->docs().OpenFile(other);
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
        QDir().mkpath(f->path(QStringLiteral("folder.src")));
        f->docs().OpenFile(f->path(QStringLiteral("folder.src")));
        f->docs().OpenFile(f->path(QStringLiteral("missing.src")));
        QCOMPARE(f->docs().count(), 0);
        QVERIFY(f->prompts.errors.isEmpty());
    }

    void unreadableFileShowsTheReasonAndLeavesNoTab() {
        f->start();
        f->docs().OpenFile(QStringLiteral("/proc/self/mem"));
        QCOMPARE(f->docs().count(), 0);
        QCOMPARE(f->prompts.errors.size(), 1);
    }

    void unditedFilesSaveBackByteForByte_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii crlf") << QByteArray("PART1\r\nC1,10,20\r\n");
        QTest::newRow("lf") << QByteArray("a\nb\n");
        QTest::newRow("utf8") << QByteArray("caf\xc3\xa9\n");
        QTest::newRow("utf8 bom") << QByteArray("\xef\xbb\xbf"
                                                "caf\xc3\xa9\r\n");
        QTest::newRow("windows-1252") << QByteArray("\x80\x81\xe9\xff\r\n");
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
        QVERIFY(std::any_of(shown.runs.begin(), shown.runs.end(), [&](const RtfRun& r) {
            return r.format.bold && shown.text.mid(r.start, r.length) == QStringLiteral("Bold");
        }));
        // The formatting is drawn, not only remembered (the editors' default font is bold, so
        // look at the italic one).
        const long italicAt = e->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 17);
        QVERIFY(e->SendScintilla(QsciScintillaBase::SCI_STYLEGETITALIC, italicAt) != 0);
        QVERIFY(f->docs().mmSaveClick());
        QCOMPARE(f->read(p), rtf);
        f->type(QStringLiteral("New "));
        QVERIFY(f->docs().mmSaveClick());
        QVERIFY(f->read(p).contains("\\b"));
        const QString target = f->path(QStringLiteral("copy.rtf"));
        f->prompts.saveAnswers.push_back(ScriptedPrompts::files({target}));
        QVERIFY(f->docs().mmSaveAsClick());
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
        QVERIFY(!f->active()->editor()->isModified());
        QCOMPARE(f->form->recentFiles().first(), target);
        const auto& req = f->prompts.saveRequests.first();
        QCOMPARE(req.title, QStringLiteral("Pelmar Editor:                Save As"));
        QCOMPARE(req.fileName, QStringLiteral("a.src"));
        QVERIFY(req.confirmOverwrite);
    }

    void aFailedSaveLosesNothing() {
        const QString p = f->write(QStringLiteral("a.src"), "A\r\n");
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
        QCOMPARE(f->active()->recordedTime(), before);
        QCOMPARE(f->read(p), QByteArray("A\r\n"));
    }

    void saveOnADeletedFileAsksForAName() {
        const QString p = f->write(QStringLiteral("a.src"), "A\r\n");
        f->start({p});
        QFile::remove(p);
        QVERIFY(!f->docs().mmSaveClick());
        QCOMPARE(f->prompts.saveRequests.size(), 1);
    }

    // Closing a modified document, answering Yes and cancelling Save As keeps the text.
    void yesThenCancelledSaveAsKeepsTheTab() {
        f->start();
        f->docs().mmNewClick();
        f->type(QStringLiteral("precious"));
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
        f->docs().bringToFront(0);
        f->type(QStringLiteral("lost"));
        f->docs().Reload1Click();
        QCOMPARE(f->captions(), QStringList({QStringLiteral("b.src"), QStringLiteral("a.src")}));
        QCOMPARE(f->active()->editor()->text(), QStringLiteral("A\r\n"));

        f->type(QStringLiteral("kept"));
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
        f->prompts.openAnswers.push_back(ScriptedPrompts::files({a, b}, 2));
        f->docs().mmOpenClick();
        QCOMPARE(f->captions(), QStringList({QStringLiteral("a.src"), QStringLiteral("b.lst")}));
        const auto& req = f->prompts.openRequests.first();
        QCOMPARE(req.title, QStringLiteral("Pelmar Editor:                Open Files"));
        QCOMPARE(req.filters.size(), 6);
        QVERIFY(req.multiple);
        QCOMPARE(f->docs().openFilterIndex, 2);
    }

private:
    std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(DocumentCommandsTest)
#include "tst_DocumentCommands.moc"
