/*
 * Drives the commands that choose encoding and line ends through the real main window. Each test
 * writes files, opens them with the fixture's start() and triggers a menu item; it then compares
 * the status panel and the ticked items, and where it matters the modified flag, the undo step and
 * the bytes saved. The files are given as raw bytes, since the format found on opening is part of
 * what is tested. The fixture is shared by all tests, so it has to be built before a test and
 * dropped after it.
 */
#include "support/MainWindowFixture.h"

#include "documents/ui/StatusPanels.h"
#include "shell/ui/MainActions.h"

#include <QAction>

class tst_FormatCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() and cleanup() around every data row, not just around every function, so
    // a format chosen in one row cannot carry over into the next.
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    // Each command through the File menu of the real window, then Save: the file's bytes as
    // the choice makes them, the status panel naming the format, one Undo step where the text
    // changed.
    void eachChoiceIsSavedAsChosen_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QString>("shown");
        // True for the rows that rewrite line ends in the text. The encoding rows expect no undo
        // step although their saved bytes differ.
        QTest::addColumn<bool>("undoable");
        QTest::newRow("CR LF to LF")
            << QByteArray("N1 G0 X1\r\nN2 M30\r\n") << int(Command::LineEndsLf)
            << QByteArray("N1 G0 X1\nN2 M30\n") << "ASCII, LF" << true;
        QTest::newRow("LF to CR LF, text beyond ASCII")
            << QByteArray("(Ölwanne)\nX1\n") << int(Command::LineEndsCrLf)
            << QByteArray("(Ölwanne)\r\nX1\r\n") << "UTF-8, CR LF" << true;
        // CR LF, LF and CR each become a single CR, so eight bytes turn into seven; the last line
        // has no line end and gets none.
        QTest::newRow("mixed to CR") << QByteArray("A\r\nB\nC\rD") << int(Command::LineEndsCr)
                                     << QByteArray("A\rB\rC\rD") << "ASCII, CR" << true;
        QTest::newRow("a line without a line end: only how the next is typed")
            << QByteArray("G0 X1") << int(Command::LineEndsLf) << QByteArray("G0 X1") << "ASCII, LF"
            << false;
        QTest::newRow("UTF-8 gets its mark")
            << QByteArray("(Ölwanne)\r\n") << int(Command::EncodingUtf8WithMark)
            << QByteArray("\xEF\xBB\xBF(Ölwanne)\r\n") << "UTF-8 with mark, CR LF" << false;
        // Ö and Ø are one byte each here, D6 and D8. The literal is split because a hex escape
        // swallows every hex digit after it: the 4 and 0 would become part of D8.
        QTest::newRow("UTF-8 to Windows-1252")
            << QByteArray("(Ölwanne Ø40)\n") << int(Command::EncodingWindows1252)
            << QByteArray("(\xD6lwanne \xD8"
                          "40)\n")
            << "Windows-1252, LF" << false;
        QTest::newRow("Windows-1252 to UTF-8, the mark dropped")
            << QByteArray("(\xD6l)\r\n") << int(Command::EncodingUtf8)
            << QByteArray("(\xC3\x96l)\r\n") << "UTF-8, CR LF" << false;
        QTest::newRow("the mark dropped from UTF-8")
            << QByteArray("\xEF\xBB\xBFX1\r\n") << int(Command::EncodingUtf8)
            << QByteArray("X1\r\n") << "UTF-8, CR LF" << false;
    }
    void eachChoiceIsSavedAsChosen() {
        QFETCH(QByteArray, file);
        QFETCH(int, command);
        QFETCH(QByteArray, saved);
        QFETCH(QString, shown);
        QFETCH(bool, undoable);
        const QString path = f->write(QStringLiteral("Ölwanne.tap"), file);
        TMainForm& w = f->start({path});
        ScintillaEditor* e = f->active()->editor();
        const QByteArray before = e->bytes().toByteArray();
        w.actions().menuItem(Command(command))->trigger();
        QCOMPARE(w.statusPanels()->text(StatusPanels::Panel::Format), shown);
        QVERIFY(w.actions().menuItem(Command(command))->isChecked());
        // Holds for the row without a line end too: its bytes stay the same, yet the choice alone
        // marks the document as modified.
        QVERIFY(e->isModified());
        QCOMPARE(w.statusPanels()->text(StatusPanels::Panel::Modified), QStringLiteral("Modified"));
        QCOMPARE(e->canUndo(), undoable);
        // The redo does more than test itself: it brings the converted text back, which the save
        // below has to write.
        if (undoable) {
            const QByteArray converted = e->bytes().toByteArray();
            e->undo();
            QCOMPARE(e->bytes().toByteArray(), before);
            e->redo();
            QCOMPARE(e->bytes().toByteArray(), converted);
        }
        QVERIFY(f->docs().mmSaveClick());
        QCOMPARE(f->read(QStringLiteral("Ölwanne.tap")), saved);
        QCOMPARE(w.statusPanels()->text(StatusPanels::Panel::Format), shown);
    }

    // The line end chosen is the one typed from then on.
    void aNewLineTakesTheLineEndChosen() {
        const QString path = f->write(QStringLiteral("a.tap"), "G0 X1");
        TMainForm& w = f->start({path});
        w.actions().menuItem(Command::LineEndsCr)->trigger();
        ScintillaEditor* e = f->active()->editor();
        // An empty selection at the end puts the caret behind X1, so Return adds the first line
        // end the file has.
        e->setSelection(e->textLength(), 0);
        QTest::keyClick(e, Qt::Key_Return);
        QTest::keyClicks(e, QStringLiteral("M30"));
        QVERIFY(f->docs().mmSaveClick());
        QCOMPARE(f->read(QStringLiteral("a.tap")), QByteArray("G0 X1\rM30"));
    }

    // Windows-1252 has no byte for a character of the text: the document stays as it was.
    void windows1252IsRefusedForATextItCannotHold() {
        // CE A9 is the Greek capital omega in UTF-8, a character Windows-1252 lacks.
        const QString path = f->write(QStringLiteral("a.src"), "(\xCE\xA9 40)\r\n");
        TMainForm& w = f->start({path});
        w.actions().menuItem(Command::EncodingWindows1252)->trigger();
        QCOMPARE(f->prompts.notices.size(), 1);
        QVERIFY2(f->prompts.notices.first().contains(QStringLiteral("Windows-1252")),
                 qPrintable(f->prompts.notices.first()));
        QVERIFY(!f->active()->editor()->isModified());
        QCOMPARE(w.statusPanels()->text(StatusPanels::Panel::Format),
                 QStringLiteral("UTF-8, CR LF"));
        // Triggering a checkable item can tick it by itself, so a refused choice must leave the
        // tick on the encoding still in use.
        QVERIFY(w.actions().menuItem(Command::EncodingUtf8)->isChecked());
        QVERIFY(!w.actions().menuItem(Command::EncodingWindows1252)->isChecked());
    }

    // The panel and the ticks follow the document in front.
    void theDocumentInFrontsFormatIsShown() {
        // D6 opens a two-byte sequence in UTF-8, but the l after it cannot continue one, so these
        // bytes are taken for Windows-1252.
        const QString a = f->write(QStringLiteral("a.src"), "(\xD6l)\n");
        const QString b = f->write(QStringLiteral("b.tap"), "\xEF\xBB\xBFX1\r\n");
        TMainForm& w = f->start({a, b});
        // All six items are compared, so a tick left over from the other document fails as well as
        // a missing one.
        const auto shows = [&w](const QString& text, Command encoding, Command lineEnd) {
            QCOMPARE(w.statusPanels()->text(StatusPanels::Panel::Format), text);
            for (Command c : {Command::EncodingUtf8, Command::EncodingUtf8WithMark,
                              Command::EncodingWindows1252, Command::LineEndsCrLf,
                              Command::LineEndsLf, Command::LineEndsCr})
                QCOMPARE(w.actions().menuItem(c)->isChecked(), c == encoding || c == lineEnd);
        };
        // Of the two files opened, the second is in front, hence b.tap first; one tab back is
        // a.src.
        shows(QStringLiteral("UTF-8 with mark, CR LF"), Command::EncodingUtf8WithMark,
              Command::LineEndsCrLf);
        w.actions().menuItem(Command::PreviousTab)->trigger();
        shows(QStringLiteral("Windows-1252, LF"), Command::EncodingWindows1252,
              Command::LineEndsLf);
    }

private:
    std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(tst_FormatCommands)
#include "tst_FormatCommands.moc"
