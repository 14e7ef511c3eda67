/*
 * Drives the main window with a file named "part", the byte 0xFF and ".src", and checks on several
 * routes that the disk, the tab and the shown name stay in step. The name has three forms: raw
 * bytes for the system calls, a QString with a lone surrogate for paths inside the program, and
 * the text "\xFF" for people. The fixture is made anew before each test and writes the file into a
 * "jobs" folder. The test then starts the window, queues answers for any prompt it expects, acts,
 * and compares paths, contents or folder entries.
 */
#include "support/MainWindowFixture.h"

#include "documents/ui/PageControl.h"
#include "documents/ui/Rname_P.h"
#include "documents/ui/TabStrip.h"
#include "explorer/ui/ExplorerPage.h"
#include "explorer/ui/ShellTreeModel.h"
#include "platform/NativeName.h"
#include "platform/OwnFileTypes.h"
#include "shell/ui/MainActions.h"
#include "support/SourceTree.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <dirent.h>
#include <sys/stat.h>

// A file whose name holds a byte that is not UTF-8 (0xFF here), through the real window: it
// opens from the command line, the Open dialog and the explorer, is edited, saved and renamed
// as the same file, and its name is shown with the byte as "\xFF".
class tst_UndecodableNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before any window is started. The folder is made first because QFile::copy
    // creates none, and an empty result from reading the definitions stops the run here, not in
    // some later test.
    void initTestCase() {
        QVERIFY(QDir().mkpath(m_program.path(QStringLiteral("mime/packages"))));
        QVERIFY(QFile::copy(sourceFile(QStringLiteral("packaging/pelmar-editor-mime.xml")),
                            m_program.path(QStringLiteral("mime/packages/pelmar-editor.xml"))));
        QVERIFY(!OwnFileTypes::readDefinitionsBeside(m_program.root()).isEmpty());
    }
    // QChar(0xDCFF) is a lone low surrogate, 0xDC00 + 0xFF, and stands for the raw byte 0xFF.
    // Valid UTF-8 never decodes to a lone surrogate, so it cannot be mistaken for a real
    // character. The contents hold "é" as c3 a9, ordinary UTF-8 that has to come through
    // unchanged.
    void init() {
        f = std::make_unique<MainWindowFixture>();
        f->tree.mkdir(QStringLiteral("jobs"));
        part = f->write(QStringLiteral("jobs/part") + QChar(0xDCFF) + QStringLiteral(".src"),
                        "N10 \xc3\xa9\r\n");
    }
    void cleanup() { f.reset(); }

    void openedEditedAndSavedFromTheCommandLine();
    void openedFromTheDialogAsQtReadsTheName();
    void renamedThroughTheDialog();
    void listedAndOpenedByTheExplorer();
    void keptAmongTheRecentFiles();

private:
    // Bytes, not a QString, so that a test can append "\xff" and pass the result straight to
    // chmod, stat or opendir.
    QByteArray jobs() const { return QFile::encodeName(f->path(QStringLiteral("jobs"))); }
    /// The folder's entries as the system names them, sorted.
    QByteArrayList entriesOf(const QByteArray& folder) const {
        // Uses readdir because Qt's own decoding would replace the byte with U+FFFD and hide the
        // very difference being tested. A folder that cannot be opened gives an empty list, which
        // fails the comparisons.
        QByteArrayList out;
        if (DIR* d = ::opendir(folder.constData())) {
            while (const dirent* e = ::readdir(d))
                if (qstrcmp(e->d_name, ".") != 0 && qstrcmp(e->d_name, "..") != 0)
                    out << QByteArray(e->d_name);
            ::closedir(d);
        }
        // readdir promises no order, so the list is sorted to make it comparable.
        std::sort(out.begin(), out.end());
        return out;
    }
    /// What a keyboard delivers for a letter that is not ASCII: the character, no key code.
    void typeLetter(const QString& letter) {
        // The key code is 0 and the letter travels in the event's text, so the editor has to take
        // it from there.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, letter);
        QApplication::sendEvent(f->active()->editor(), &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, letter);
        QApplication::sendEvent(f->active()->editor(), &release);
        QCoreApplication::processEvents();
    }
    QString tabText(TMainForm& w, int i) const { return w.pageControl()->strip()->tabText(i); }

    TempTree m_program;
    std::unique_ptr<MainWindowFixture> f;
    QString part;
};

void tst_UndecodableNames::openedEditedAndSavedFromTheCommandLine() {
    // An unusual mode is set before the file is opened, so that a save which made a new file with
    // default rights would show up below.
    QVERIFY(::chmod((jobs() + "/part\xff.src").constData(), 0640) == 0);
    TMainForm& w = f->start({part});
    QCOMPARE(f->docs().count(), 1);
    QCOMPARE(f->active()->path(), part);
    QCOMPARE(f->active()->editor()->bytes(), QByteArray("N10 \xc3\xa9\r\n"));
    QCOMPARE(tabText(w, 0), QStringLiteral("part\\xFF.src"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Pelmar Editor :") + NativeName::shown(part));
    QVERIFY(w.windowTitle().endsWith(QStringLiteral("/jobs/part\\xFF.src")));

    // The caret is still at the start, so "ü" (c3 bc) lands in front of "N10".
    typeLetter(QStringLiteral("ü"));
    QVERIFY(f->docs().mmSaveClick());
    QCOMPARE(f->read(part), QByteArray("\xc3\xbcN10 \xc3\xa9\r\n"));
    // The same file, its mode kept: nothing beside it, no file named with U+FFFD.
    QCOMPARE(entriesOf(jobs()), QByteArrayList{"part\xff.src"});
    struct stat st {};
    QVERIFY(::stat((jobs() + "/part\xff.src").constData(), &st) == 0);
    // The mask drops the file type bits of st_mode and leaves the permission bits.
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
    QVERIFY(!f->active()->editor()->isModified());
    QCOMPARE(f->prompts.notices, QStringList());
    QCOMPARE(f->prompts.errors, QStringList());
    // Changed outside since: the save asks first, and a No writes nothing.
    QVERIFY(::truncate((jobs() + "/part\xff.src").constData(), 3) == 0);
    // The file is now cut to 3 bytes, c3 bc and "N", while the editor holds the longer text plus
    // this new "x".
    f->type(QStringLiteral("x"));
    // A No is queued for both kinds of prompt, since either may be used; the sum below requires
    // exactly one to have been shown.
    f->prompts.yesNoAnswers.push_back(false);
    f->prompts.confirmAnswers.push_back(Prompts::Answer::No);
    f->docs().mmSaveClick();
    QCOMPARE(f->prompts.questions.size() + f->prompts.confirms.size(), 1);
    QCOMPARE(f->read(part), QByteArray("\xc3\xbcN"));
}

void tst_UndecodableNames::openedFromTheDialogAsQtReadsTheName() {
    f->start();
    // Qt's file dialog hands the name over with U+FFFD in place of the byte.
    const QString asQtReadsIt = QFile::decodeName(jobs() + "/part\xff.src");
    // Confirms the premise: if Qt kept the byte, the rest of the test would prove nothing.
    QVERIFY(asQtReadsIt.contains(QChar(QChar::ReplacementCharacter)));
    f->prompts.openAnswers.push_back(Prompts::FileDialogResult{{asQtReadsIt}, 1});
    f->docs().mmOpenClick();
    QCOMPARE(f->docs().count(), 1);
    QCOMPARE(f->active()->path(), part);
    QCOMPARE(f->active()->editor()->bytes(), QByteArray("N10 \xc3\xa9\r\n"));
    // Opened again under either text, it is the one tab.
    f->docs().OpenFile(part);
    // The U+FFFD text has to be traced back to the real file before open tabs are compared;
    // otherwise this call would add a second tab.
    f->docs().OpenFile(asQtReadsIt);
    QCOMPARE(f->docs().count(), 1);
    QCOMPARE(f->prompts.errors, QStringList());
}

void tst_UndecodableNames::renamedThroughTheDialog() {
    TMainForm& w = f->start({part});
    // Leaves an unsaved change in the editor, so the rename is tried on a modified document.
    typeLetter(QStringLiteral("ä"));
    TRName* dialog = w.renameDialog();
    QString from, to;
    // Queued before Rename1Click, because the dialog is filled in and confirmed while that call is
    // still running.
    QTimer::singleShot(0, dialog, [&] {
        from = dialog->Label2->text();
        to = dialog->Edit1->text();
        // The byte is typed as it is shown; another one beside it.
        dialog->Edit1->setText(QStringLiteral("new\\xFE\\xff.src"));
        dialog->Button1->click();
    });
    w.Rename1Click();
    QCOMPARE(from, QStringLiteral("part\\xFF.src"));
    QCOMPARE(to, QStringLiteral("part\\xFF.src"));
    QCOMPARE(entriesOf(jobs()), QByteArrayList{"new\xfe\xff.src"});
    // The rename moves the file without saving: the disk still has the old contents, and "ä"
    // arrives only with the save below.
    QCOMPARE(f->read(NativeName::decode(jobs() + "/new\xfe\xff.src")),
             QByteArray("N10 \xc3\xa9\r\n"));
    QCOMPARE(NativeName::encode(f->active()->path()), jobs() + "/new\xfe\xff.src");
    // The second byte was typed as "\xff" in lower case; the name is shown with upper case digits.
    QCOMPARE(tabText(w, 0), QStringLiteral("new\\xFE\\xFF.src"));
    QCOMPARE(f->prompts.notices, QStringList());
    QVERIFY(f->docs().mmSaveClick());
    QCOMPARE(f->read(f->active()->path()), QByteArray("\xc3\xa4N10 \xc3\xa9\r\n"));
    QCOMPARE(entriesOf(jobs()), QByteArrayList{"new\xfe\xff.src"});
}

void tst_UndecodableNames::listedAndOpenedByTheExplorer() {
    TMainForm& w = f->start();
    ExplorerPage* explorer = w.explorerPage();
    explorer->setPlaces({{QStringLiteral("Jobs"), f->path(QStringLiteral("jobs")), {}}});
    QTreeView* tree = explorer->tree();
    ShellTreeModel* model = explorer->model();
    const QModelIndex place = model->index(0, 0, model->desktop());
    tree->expand(place);
    // The folder's rows may arrive after the expand, so the test waits for the one file before
    // asking for its index.
    QVERIFY(QTest::qWaitFor([&] { return model->rowCount(place) == 1; }));
    const QModelIndex item = model->index(0, 0, place);
    QCOMPARE(item.data().toString(), QStringLiteral("part\\xFF.src"));
    QCOMPARE(model->filePath(item), part);
    w.actions().action(Command::PelmarStuff)->trigger();
    w.sidePanel()->setCurrentWidget(explorer);
    // Measured after the panel and page are brought up, since the rectangle depends on the tree's
    // layout at that moment.
    const QPoint at = tree->visualRect(item).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    // The file opens in a tab of its own program and is not passed on to the shell.
    QCOMPARE(f->shell.opened, QStringList());
    QCOMPARE(f->docs().count(), 1);
    QCOMPARE(f->active()->path(), part);
    QCOMPARE(f->active()->editor()->bytes(), QByteArray("N10 \xc3\xa9\r\n"));
}

void tst_UndecodableNames::keptAmongTheRecentFiles() {
    const QString plain = f->write(QStringLiteral("jobs/plain.src"), "P\r\n");
    f->start({part});
    // Opened after the other file, so it has to come first in the list once the window is started
    // again.
    f->docs().OpenFile(plain);
    f->restart();
    TMainForm& w = f->start();
    QCOMPARE(w.recentFiles().mid(0, 2), (QStringList{plain, part}));
    // The Reopen menu shows the byte as "\\xFF" and opens the file.
    QAction* entry = nullptr;
    // Matches the end of the text, so whatever the menu puts before the file name does not matter.
    for (QAction* a : w.findChildren<QAction*>())
        if (a->text().endsWith(QStringLiteral("part\\xFF.src")))
            entry = a;
    QVERIFY(entry);
    entry->trigger();
    QCOMPARE(f->active()->path(), part);
    QCOMPARE(f->active()->editor()->bytes(), QByteArray("N10 \xc3\xa9\r\n"));
}

QTEST_MAIN(tst_UndecodableNames)
#include "tst_UndecodableNames.moc"
