/*
 * Triggers the NC commands through their actions in a real main window and compares the editor's
 * bytes with the expected tape. The fixture writes the tape to a file, opens the window on it and
 * plays the renumber dialog from queued answers, so an answer must be queued before the command is
 * triggered. It also records what the dialog was opened with and which errors were shown.
 */
#include "support/MainWindowFixture.h"

#include "documents/ui/ScintillaEditor.h"
#include "shell/ui/MainActions.h"
#include "tape/TapeNcSettings.h"

#include <QAction>

// Lets a Command be stored in a QVariant, which the test data column and QFETCH need.
Q_DECLARE_METATYPE(Command)

// The NC menu's functions on a real editor: each is one Undo step, on the selection or the
// whole tape.
class tst_TapeFunctions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    void eachFunctionIsOneUndoStep_data() {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QByteArray>("expected");
        // With start 5 and step 5, N3 becomes N5, the unnumbered block gets N10 behind its slash,
        // and N7 becomes N15. The percent signs and O1 stay without a number.
        QTest::newRow("renumber") << Command::Renumber
                                  << QByteArray(
                                         "%\r\nO1\r\nN5 G0 X1\r\n/N10 G1X2\r\nN15 M30\r\n%\r\n");
        QTest::newRow("remove numbers")
            << Command::RemoveNumbers << QByteArray("%\r\nO1\r\nG0 X1\r\n/G1X2\r\nM30\r\n%\r\n");
        QTest::newRow("insert blanks")
            << Command::InsertBlanks
            << QByteArray("%\r\nO1\r\nN3 G0 X1\r\n/G1 X2\r\nN7 M30\r\n%\r\n");
        // Each block is switched by itself: N3 and N7 gain the slash while /G1X2 loses it.
        QTest::newRow("toggle block delete")
            << Command::ToggleBlockDelete
            << QByteArray("%\r\nO1\r\n/N3 G0 X1\r\nG1X2\r\n/N7 M30\r\n%\r\n");
        QTest::newRow("comment out")
            << Command::CommentOut
            << QByteArray("%\r\n; O1\r\n; N3 G0 X1\r\n; /G1X2\r\n; N7 M30\r\n%\r\n");
    }
    void eachFunctionIsOneUndoStep() {
        QFETCH(Command, command);
        QFETCH(QByteArray, expected);
        const QByteArray tape("%\r\nO1\r\nN3 G0 X1\r\n/G1X2\r\nN7 M30\r\n%\r\n");
        const QString path = f->write(QStringLiteral("a.tap"), tape);
        // Queued for every row, though only the renumber row has a use for it.
        f->prompts.renumberAnswers.push_back(Prompts::RenumberChoice{5, 5, 0, false});
        TMainForm& w = f->start({path});
        ScintillaEditor* e = f->active()->editor();
        w.actions().action(command)->trigger();
        QCOMPARE(e->bufferBytes(), expected);
        QVERIFY(e->isModified());
        e->undo();
        QCOMPARE(e->bufferBytes(), tape);
        // Nothing is left to undo after one step, so the whole change was a single step.
        QVERIFY(!e->canUndo());
        w.actions().action(Command::Save)->trigger();
        // The file matches byte for byte, CR LF line ends included.
        QCOMPARE(f->read(QStringLiteral("a.tap")), tape);
    }

    void onTheSelectedLinesOnly() {
        const QString path = f->write(QStringLiteral("a.tap"), "X1\nX2\nX3\nX4\n");
        TMainForm& w = f->start({path});
        ScintillaEditor* e = f->active()->editor();
        // From inside line 2 to the start of line 4: lines 2 and 3.
        e->SendScintilla(QsciScintillaBase::SCI_SETSEL, 4, 9);
        w.actions().action(Command::AddBlockDelete)->trigger();
        QCOMPARE(e->bufferBytes(), QByteArray("X1\n/X2\n/X3\nX4\n"));
    }

    void aRefusedRenumberSaysWhyAndChangesNothing() {
        // The jump goes to N30, which no block carries, so it could not be given a new target.
        const QByteArray tape("N10 GOTO30\nN20 X1\n");
        const QString path = f->write(QStringLiteral("a.tap"), tape);
        f->prompts.renumberAnswers.push_back(Prompts::RenumberChoice{});
        TMainForm& w = f->start({path});
        w.actions().action(Command::Renumber)->trigger();
        QCOMPARE(f->active()->editor()->bufferBytes(), tape);
        QCOMPARE(f->prompts.errors,
                 QStringList{"The blocks were not renumbered: line 1: no block N30 for GOTO30."});
    }

    void theDialogOpensOnTheLastChoice() {
        const QString path = f->write(QStringLiteral("a.tap"), "X1\n");
        // Differs from a default choice, so the second request can only match it if it was
        // remembered.
        const Prompts::RenumberChoice choice{100, 5, 4, true, true, false, true, false};
        f->prompts.renumberAnswers.push_back(choice);
        TMainForm& w = f->start({path});
        w.actions().action(Command::Renumber)->trigger();
        w.actions().action(Command::Renumber)->trigger(); // cancelled
        QCOMPARE(f->prompts.renumberRequests.size(), 2);
        // The first request shows the defaults and the second the choice confirmed before it.
        QCOMPARE(f->prompts.renumberRequests[0], Prompts::RenumberChoice{});
        QCOMPARE(f->prompts.renumberRequests[1], choice);
        QCOMPARE(TapeNcSettings::read(*f->settings).renumber.start, 100);
    }

    void theLinesAskedForAreNumbered() {
        const QString path = f->write(QStringLiteral("a.tap"), "%\n(A)\n#1=2\n\nG0 X1\n%\n");
        Prompts::RenumberChoice choice;
        // Comments and empty lines are asked for, but #1=2 is not, so it is passed over without
        // using up a number: N10, N20, N30.
        choice.numberComments = choice.numberEmpty = true;
        f->prompts.renumberAnswers.push_back(choice);
        TMainForm& w = f->start({path});
        w.actions().action(Command::Renumber)->trigger();
        QCOMPARE(f->active()->editor()->bufferBytes(),
                 QByteArray("%\nN10 (A)\n#1=2\nN20\nN30 G0 X1\n%\n"));
    }

private:
    std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(tst_TapeFunctions)
#include "tst_TapeFunctions.moc"
