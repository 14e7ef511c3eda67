/*
 * Drives a find and replace controller through its two dialogs and checks the text, selection,
 * undo steps and error sounds that result. A test builds a Window, loads text with its selection
 * marked, presses buttons or calls the controller's handlers, and compares the marked text
 * afterwards. The controller gets the document through a callback, so a test can exchange or
 * remove it by assigning one pointer, even in the middle of a run. Zero-delay timers carry such
 * changes into a run, because they fire when the run itself processes events. The find text is
 * shared between the dialogs, while the Find dialog keeps options of its own.
 */
#include "findreplace/ui/FindReplaceController.h"
#include "findreplace/ui/FindReplaceDialog.h"

#include "documents/ui/ScintillaEditor.h"
#include "files/Windows1252.h"

#include "findreplace/MarkedText.h"
#include "support/MemoryEditor.h"
#include "support/ScriptedPrompts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

/// A main window with one document in front and the controller it owns. The document is a
/// real editor, or the in-memory one where a test must see inside a run.
struct Window {
    // Members are initialized in declaration order: editor needs main as its parent, and active
    // copies the pointer held by editor. Moving main or editor further down would use them before
    // they exist.
    QWidget main;
    // Deleted by main as its child. The QPointer turns null if a test deletes the editor earlier,
    // which is how documentClosedDuringRunEndsIt sees that it is gone.
    QPointer<ScintillaEditor> editor = new ScintillaEditor(&main);
    MemoryEditor fake;
    // What the controller's callback returns. This plain pointer doesn't clear itself, so a test
    // that deletes the editor has to set it to null first.
    EditorOps* active = editor;
    ScriptedPrompts prompts;
    FindReplaceController* controller;

    // The lambda reads active when it is called, not when the controller is built, so loadFake and
    // the tests can switch documents under a controller that already exists.
    Window() {
        controller = new FindReplaceController([this] { return active; }, &main, prompts);
        main.resize(600, 400);
        editor->resize(600, 400);
        main.show();
    }
    explicit Window(const QString& marked) : Window() { load(marked); }

    // The text has to go in before the selection, which is counted in the unmarked text: "a [foo]
    // b" becomes "a foo b" with start 2 and length 3. The count agrees with the editor's positions
    // as long as the marked text holds no character beyond 16 bits.
    void load(const QString& marked) {
        const MarkedText m = MarkedText::parse(marked);
        editor->loadBytes(m.text.toUtf8(), ScintillaEditor::LineEnd::CrLf);
        editor->setSelection(m.start, m.length);
    }
    // Also makes the fake the active document. The real editor stays in the window, but the
    // controller no longer gets it.
    void loadFake(const QString& marked) {
        const MarkedText m = MarkedText::parse(marked);
        fake.setText(m.text);
        fake.setSelection(m.start, m.length);
        active = &fake;
    }
    // Reads the active document, so active must not be null here. With nothing selected, the caret
    // shows as a bar.
    QString shown() const { return MarkedText::of(*active); }

    FindReplaceDialog* find() const { return controller->findDialog(); }
    FindReplaceDialog* replace() const { return controller->replaceDialog(); }
    // Gives null if the dialog has no line edit of that name, which the test of the controls uses
    // to prove that the Find dialog has no ReplaceEdit.
    static QLineEdit* field(FindReplaceDialog* dialog, const char* name = "FindEdit") {
        return dialog->findChild<QLineEdit*>(QLatin1String(name));
    }
    // Goes through key events, as a user's typing does, while setFindText sets the text from code.
    // Selecting the old content makes the first key replace it; otherwise the new text would be
    // added to it. An empty text sends no keys and leaves the field as it was.
    static void type(FindReplaceDialog* dialog, const QString& text,
                     const char* name = "FindEdit") {
        QLineEdit* edit = field(dialog, name);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // The box must exist under that name, since the result of findChild is used without a check.
    // The same goes for the button in press.
    static void check(FindReplaceDialog* dialog, const char* name, bool on) {
        dialog->findChild<QCheckBox*>(QLatin1String(name))->setChecked(on);
    }
    static void press(FindReplaceDialog* dialog, const char* name) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    }
};

} // namespace

// Qt Test runs the private slots in the order declared here, and a slot ending in _data supplies
// the rows for the slot it is named after. Each test builds its own Window, so texts, options and
// sound counts start afresh for each row.
class tst_FindReplaceController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dialogsAreModelessWithTheirControls();
    void openTakesShortSelection_data();
    void openTakesShortSelection();
    void openAgainOnlyBringsToFront();
    void enterFindsNextUntilErrorSound();
    void findAgainUsesFindDialogOptions_data();
    void findAgainUsesFindDialogOptions();
    void findAgainUsesTextSetByFindInFiles();
    void findAgainWithoutDocumentDoesNothing();
    void replaceAllThroughDialog();
    void undoRestoresTextBeforeReplace_data();
    void undoRestoresTextBeforeReplace();
    void replaceAllInEveryKindOfFile_data();
    void replaceAllInEveryKindOfFile();
    void everyEditorKeepsItsLookAfterReplace_data();
    void everyEditorKeepsItsLookAfterReplace();
    void findTextBeyondTheBmp_data();
    void findTextBeyondTheBmp();
    void mainWindowBusyDuringRunAndRestoredAfter_data();
    void mainWindowBusyDuringRunAndRestoredAfter();
    void documentClosedDuringRunEndsIt();
    void unwatchedDocumentGoneDuringRunIsLeftAlone();
    void helpButtonAsksForHelp();
    void findMovesTheDialogOffTheMatch();
    void notFoundNamesTheText_data();
    void notFoundNamesTheText();
    // Last: the quit request it sends stays with the application.
    void quitDuringReplaceAllEndsIt();
};

void tst_FindReplaceController::dialogsAreModelessWithTheirControls() {
    Window w;
    QCOMPARE(w.find()->objectName(), QStringLiteral("FindDialog1"));
    QCOMPARE(w.replace()->objectName(), QStringLiteral("ReplaceDialog1"));
    QCOMPARE(w.find()->windowTitle(), QStringLiteral("Find"));
    QCOMPARE(w.replace()->windowTitle(), QStringLiteral("Replace"));
    for (FindReplaceDialog* dialog : {w.find(), w.replace()}) {
        QVERIFY(!dialog->isModal());
        QCOMPARE(Window::field(dialog)->maxLength(), 255);
        QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("FindNextButton"))->isDefault());
    }
    QCOMPARE(Window::field(w.replace(), "ReplaceEdit")->maxLength(), 255);
    QVERIFY(w.replace()->findChild<QPushButton*>(QStringLiteral("ReplaceAllButton")));
    QVERIFY(w.find()->findChild<QPushButton*>(QStringLiteral("HelpButton")));
    QVERIFY(!Window::field(w.find(), "ReplaceEdit"));

    // The limit holds for text set from code as well as for typing: 300 characters go in and 255
    // remain.
    w.find()->setFindText(QString(300, u'x'));
    QCOMPARE(w.find()->findText().size(), 255);
}

void tst_FindReplaceController::openTakesShortSelection_data() {
    QTest::addColumn<bool>("replaceDialog");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("taken");
    // 29 characters is the longest selection taken and 30 the shortest one refused for its length.
    // An empty selection is refused too, so opening a dialog without one doesn't wipe the earlier
    // find text.
    for (bool replace : {false, true}) {
        const char* name = replace ? "Replace" : "Find";
        QTest::addRow("%s: no selection", name) << replace << 0 << false;
        QTest::addRow("%s: 1 character", name) << replace << 1 << true;
        QTest::addRow("%s: 29 characters", name) << replace << 29 << true;
        QTest::addRow("%s: 30 characters", name) << replace << 30 << false;
    }
}

void tst_FindReplaceController::openTakesShortSelection() {
    QFETCH(bool, replaceDialog);
    QFETCH(int, selected);
    QFETCH(bool, taken);

    // The text has 36 characters, so a selection of 30 from position 2 ends at 32 and still fits.
    Window w(QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789"));
    w.editor->setSelection(2, selected);
    FindReplaceDialog* dialog = replaceDialog ? w.replace() : w.find();
    // A known earlier text tells a refused selection apart from one that was taken but empty.
    dialog->setFindText(QStringLiteral("before"));
    replaceDialog ? w.controller->mmReplaceClick() : w.controller->mmFindClick();

    QVERIFY(dialog->isVisible());
    const QString expected = taken ? w.editor->selectedText() : QStringLiteral("before");
    QCOMPARE(Window::field(dialog)->text(), expected);
    QCOMPARE(dialog->findText(), expected);
}

void tst_FindReplaceController::openAgainOnlyBringsToFront() {
    Window w(QStringLiteral("[abc] foo xyz foo"));
    w.controller->mmFindClick();
    QCOMPARE(Window::field(w.find())->text(), QStringLiteral("abc"));

    // Open already: the field keeps what it shows; the new selection is the text F3 uses.
    w.editor->setSelection(12, 3);
    QCOMPARE(w.editor->selectedText(), QStringLiteral("foo"));
    w.controller->mmFindClick();
    QCOMPARE(Window::field(w.find())->text(), QStringLiteral("abc"));
    // From position 0 a search for the field's abc would select the first word. Landing on foo at
    // 4 shows that the selection at the second mmFindClick became the find text.
    w.editor->setSelection(0, 0);
    w.controller->mmFindAgainClick();
    QCOMPARE(w.shown(), QStringLiteral("abc [foo] xyz foo"));

    // Closed and opened again, it shows the last set text and keeps its options.
    Window::check(w.find(), "MatchCaseBox", true);
    // Cancel hides the dialog and leaves the object alive, so the box checked above is still
    // checked when it opens again. The selection is foo by now, and the field shows it on opening.
    Window::press(w.find(), "CancelButton");
    QVERIFY(!w.find()->isVisible());
    w.controller->mmFindClick();
    QVERIFY(w.find()->isVisible());
    QCOMPARE(Window::field(w.find())->text(), QStringLiteral("foo"));
    QVERIFY(w.find()->matchCase());
}

void tst_FindReplaceController::enterFindsNextUntilErrorSound() {
    Window w(QStringLiteral("X1 Y1\r\n[X1] Y2\r\nG0 X1\r\nX1"));
    w.controller->mmFindClick();
    QLineEdit* edit = Window::field(w.find());
    QCOMPARE(edit->text(), QStringLiteral("X1"));

    // One X1 lies before the selection and two after it. The first two presses reach those two;
    // the third finds nothing more, keeps the selection and beeps once instead of going round to
    // the X1 at the start.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(w.shown(), QStringLiteral("X1 Y1\r\nX1 Y2\r\nG0 [X1]\r\nX1"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(w.shown(), QStringLiteral("X1 Y1\r\nX1 Y2\r\nG0 X1\r\n[X1]"));
    QCOMPARE(w.prompts.errorSounds, 0);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(w.shown(), QStringLiteral("X1 Y1\r\nX1 Y2\r\nG0 X1\r\n[X1]"));
    QCOMPARE(w.prompts.errorSounds, 1);
    QVERIFY(w.find()->isVisible());

    // A new text typed into the field is searched for, and becomes the shared find text.
    w.editor->setSelection(0, 0);
    Window::type(w.find(), QStringLiteral("Y2"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(w.shown(), QStringLiteral("X1 Y1\r\nX1 [Y2]\r\nG0 X1\r\nX1"));
    // The Replace dialog was not opened in this test and still has the new text.
    QCOMPARE(w.replace()->findText(), QStringLiteral("Y2"));
}

void tst_FindReplaceController::findAgainUsesFindDialogOptions_data() {
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("findMatchCase");
    QTest::addColumn<bool>("findWholeWord");
    QTest::addColumn<QString>("afterReplaceDialog");
    QTest::addColumn<QString>("afterFindAgain");

    // With FOO selected, match case passes over Foo at 4 and takes foo at 8. In the row below,
    // whole word alone ignores case and stops at Foo.
    QTest::newRow("match case on in the Find dialog only")
        << "foo" << true << false << "[FOO] Foo foo foo"
        << "FOO Foo [foo] foo";
    QTest::newRow("whole word on in the Find dialog only")
        << "foo" << false << true << "[FOO] Foo foo foo"
        << "FOO [Foo] foo foo";
}

void tst_FindReplaceController::findAgainUsesFindDialogOptions() {
    QFETCH(QString, find);
    QFETCH(bool, findMatchCase);
    QFETCH(bool, findWholeWord);
    QFETCH(QString, afterReplaceDialog);
    QFETCH(QString, afterFindAgain);

    Window w(QStringLiteral("|FOO Foo foo foo"));
    // The boxes are set in the Find dialog, so Find Next in the Replace dialog runs without them
    // and takes FOO at 0. mmFindAgainClick then goes by the Find dialog, although the last search
    // came from the other one.
    Window::check(w.find(), "MatchCaseBox", findMatchCase);
    Window::check(w.find(), "WholeWordBox", findWholeWord);
    w.controller->mmReplaceClick();
    Window::type(w.replace(), find);
    Window::press(w.replace(), "FindNextButton");
    QCOMPARE(w.shown(), afterReplaceDialog);

    w.controller->mmFindAgainClick();
    QCOMPARE(w.shown(), afterFindAgain);
    QCOMPARE(w.find()->findText(), find);
}

void tst_FindReplaceController::findAgainUsesTextSetByFindInFiles() {
    Window w(QStringLiteral("|foo bar foo bar"));
    w.controller->mmFindClick();
    Window::type(w.find(), QStringLiteral("foo"));
    QTest::keyClick(Window::field(w.find()), Qt::Key_Return);
    QCOMPARE(w.shown(), QStringLiteral("[foo] bar foo bar"));

    // Changes the shared find text but not the field of a dialog that is open. Find again
    // therefore goes to bar at 4, and the next Return, which reads the field, to foo at 8.
    w.controller->setFindText(QStringLiteral("bar"));
    QCOMPARE(Window::field(w.find())->text(), QStringLiteral("foo"));
    w.controller->mmFindAgainClick();
    QCOMPARE(w.shown(), QStringLiteral("foo [bar] foo bar"));

    // The open dialog's next press searches for what its field shows.
    QTest::keyClick(Window::field(w.find()), Qt::Key_Return);
    QCOMPARE(w.shown(), QStringLiteral("foo bar [foo] bar"));
    QCOMPARE(w.prompts.errorSounds, 0);
}

void tst_FindReplaceController::findAgainWithoutDocumentDoesNothing() {
    Window w;
    // The callback now gives null. The command has to end without a sound, unlike a search that
    // finds nothing, which beeps once.
    w.active = nullptr;
    w.controller->setFindText(QStringLiteral("foo"));
    w.controller->mmFindAgainClick();
    QCOMPARE(w.prompts.errorSounds, 0);
}

void tst_FindReplaceController::replaceAllThroughDialog() {
    Window w(QStringLiteral("N10 G1 X1\r\nN20 [X1] X1\r\nN30 X1"));
    w.controller->mmReplaceClick();
    // The replacement contains the find text, so the run has to go on behind what it inserted;
    // searching the new text again would never end. The X1 on the first line lies before the
    // selection and stays as it is.
    Window::type(w.replace(), QStringLiteral("X2 X1"), "ReplaceEdit");
    Window::press(w.replace(), "ReplaceAllButton");
    QCOMPARE(w.shown(), QStringLiteral("N10 G1 X1\r\nN20 X2 X1 X2 X1\r\nN30 X2 X1|"));
    // A Replace All run that reaches the end of the text makes two sounds. The test that closes
    // the document during a run expects none.
    QCOMPARE(w.prompts.errorSounds, 2);
    QCOMPARE(w.find()->findText(), QStringLiteral("X1"));
}

void tst_FindReplaceController::undoRestoresTextBeforeReplace_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("afterFirstUndo");
    QTest::addColumn<int>("undoSteps");

    // Match case keeps x1 out, which leaves two matches for two presses. The first undo takes back
    // just the second press, so the first line keeps X9 and the second has X1 again. Replace All
    // comes back in one step.
    QTest::newRow("Replace: one step each")
        << QByteArray("ReplaceButton") << 2 << "G1 x1 X9\r\nX1" << 2;
    QTest::newRow("Replace All: one step")
        << QByteArray("ReplaceAllButton") << 1 << "G1 x1 X1\r\nX1" << 1;
}

void tst_FindReplaceController::undoRestoresTextBeforeReplace() {
    QFETCH(QByteArray, button);
    QFETCH(int, presses);
    QFETCH(QString, afterFirstUndo);
    QFETCH(int, undoSteps);

    const QString original = QStringLiteral("G1 x1 X1\r\nX1");
    Window w(QStringLiteral("|") + original);
    w.controller->mmReplaceClick();
    Window::type(w.replace(), QStringLiteral("X1"));
    Window::type(w.replace(), QStringLiteral("X9"), "ReplaceEdit");
    Window::check(w.replace(), "MatchCaseBox", true);
    for (int i = 0; i < presses; ++i)
        Window::press(w.replace(), button.constData());
    QCOMPARE(w.shown(), QStringLiteral("G1 x1 X9\r\nX9|"));
    // Two Replace presses make one sound between them, a single Replace All makes two.
    QCOMPARE(w.prompts.errorSounds, presses == 1 ? 2 : 1);

    w.editor->undo();
    QCOMPARE(w.editor->text(), afterFirstUndo);
    for (int i = 1; i < undoSteps; ++i)
        w.editor->undo();
    QCOMPARE(w.editor->text(), original);
    // Nothing is left to undo, so the number of steps is exact and loading the text added no step
    // of its own.
    QVERIFY(!w.editor->canUndo());
}

void tst_FindReplaceController::replaceAllInEveryKindOfFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("expected");

    // X1 stands in the middle of a line, alone on a line and at the end of one. X22 is one byte
    // longer, so the second match has moved by one byte and the third by two when their turn
    // comes.
    const QByteArray lines = "N1 X1 Y1\nN2 G1\nX1\nN3 X1\n";
    // Takes the bytes by value, so lines itself is unchanged for the next round of the loop.
    auto with = [](QByteArray b, const char* lineEnd) { return b.replace("\n", lineEnd); };
    for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        // The row's name goes by the second character: "\r\n" has one, while in "\n" and "\r" it
        // is the terminating zero and the first character decides.
        QTest::addRow("line ends %s", lineEnd[1]           ? "CRLF"
                                      : lineEnd[0] == '\n' ? "LF"
                                                           : "CR")
            << with(lines, lineEnd) << with(QByteArray(lines).replace("X1", "X22"), lineEnd);
    }
    QTest::newRow("mixed line ends")
        << QByteArray("X1\r\nX1\nA\rX1 X1") << QByteArray("X22\r\nX22\nA\rX22 X22");
    // A hex escape takes in as many hex digits as follow it. The X ends it here; a digit or a
    // letter from A to F right after the escape would become part of it.
    QTest::newRow("Windows-1252 characters") << Windows1252::toUtf8("\xe9X1\x80\r\n\xffX1")
                                             << Windows1252::toUtf8("\xe9X22\x80\r\n\xffX22");
    QTest::newRow("UTF-8 with accents and a character beyond 16 bits")
        << QByteArray("\xc3\xa9X1 \xf0\x9f\x94\xa7X1\nX1")
        << QByteArray("\xc3\xa9X22 \xf0\x9f\x94\xa7X22\nX22");
}

void tst_FindReplaceController::replaceAllInEveryKindOfFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, expected);

    Window w;
    w.editor->loadBytes(bytes, ScintillaEditor::detectLineEnd(bytes));
    w.replace()->setFindText(QStringLiteral("X1"));
    w.replace()->openDialog();
    Window::type(w.replace(), QStringLiteral("X22"), "ReplaceEdit");
    w.controller->ReplaceDialog1Replace(true);
    // Compares the raw bytes, so a line end converted along the way or a character encoded
    // differently would show even where the text looks the same.
    QCOMPARE(w.editor->bufferBytes(), expected);
    QCOMPARE(w.prompts.errorSounds, 2);
    w.editor->undo();
    QCOMPARE(w.editor->bufferBytes(), bytes);
}

void tst_FindReplaceController::everyEditorKeepsItsLookAfterReplace_data() {
    QTest::addColumn<bool>("all");
    QTest::newRow("replace once") << false;
    QTest::newRow("replace all") << true;
}

void tst_FindReplaceController::everyEditorKeepsItsLookAfterReplace() {
    QFETCH(bool, all);
    Window w(QStringLiteral("|a a a"));
    ScintillaEditor::Appearance look;
    look.textColor = QColor(255, 255, 0);
    look.background = QColor(255, 0, 0);
    w.editor->applyAppearance(look);
    auto* other = new ScintillaEditor(&w.main);
    ScintillaEditor::Appearance navy;
    other->applyAppearance(navy);
    other->loadBytes("a b", ScintillaEditor::LineEnd::CrLf);
    // A child added after its parent was shown stays hidden until it is shown itself.
    other->show();
    w.replace()->setFindText(QStringLiteral("a"));
    Window::type(w.replace(), QStringLiteral("b"), "ReplaceEdit");
    w.controller->ReplaceDialog1Replace(all);

    const auto colours = [](ScintillaEditor* e, int style) {
        return QPair<long, long>(e->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, style),
                                 e->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, style));
    };
    // Scintilla holds colours as 0xBBGGRR: yellow (255, 255, 0) reads 0x00FFFF and red (255, 0, 0)
    // reads 0x0000FF. The second pair is what an Appearance left at its defaults gives.
    const QPair<long, long> yellowOnRed(0x00FFFF, 0x0000FF);
    const QPair<long, long> navyOnWhite(0x800000, 0xFFFFFF);
    // Unstyled text is drawn in style 0, while STYLE_DEFAULT is the base from which Scintilla
    // resets the other styles, so both have to hold the colours.
    for (int style : {0, int(QsciScintillaBase::STYLE_DEFAULT)}) {
        QCOMPARE(colours(w.editor, style), yellowOnRed);
        QCOMPARE(colours(other, style), navyOnWhite);
    }
}

// The editor counts a character beyond the Basic Multilingual Plane as one position where the
// find text holds it as two UTF-16 units.
void tst_FindReplaceController::findTextBeyondTheBmp_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replaced");
    // In UTF-16 units the find texts of the three rows are 2, 3 and 4 long, but they cover 1, 2
    // and 2 editor positions. A selection made with the UTF-16 length would run past the match.
    const QString grin = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("the character alone") << u"A%1B%1C"_qs.arg(grin) << grin << u"AxBxC"_qs;
    QTest::newRow("within a word")
        << u"\u00E4%1\u00DF %1\u00DF"_qs.arg(grin) << grin + u"\u00DF"_qs << u"\u00E4x x"_qs;
    QTest::newRow("two in a row, lines")
        << u"%1%1\r\n%1%1\n-"_qs.arg(grin) << grin + grin << u"x\r\nx\n-"_qs;
}

void tst_FindReplaceController::findTextBeyondTheBmp() {
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replaced);
    Window w;
    const QByteArray bytes = text.toUtf8();
    w.editor->loadBytes(bytes, ScintillaEditor::detectLineEnd(bytes));
    w.find()->setFindText(find);
    w.find()->openDialog();
    w.controller->FindDialog1Find(w.find());
    QCOMPARE(w.editor->selectedText(), find);
    const qint64 first = w.editor->selectionStart();
    w.controller->FindDialog1Find(w.find());
    QCOMPARE(w.editor->selectedText(), find);
    // In the first row the second match is at editor position 3 but at index 4 of the QString. The
    // expected start therefore comes from the editor's own search, begun one position after the
    // first match.
    QCOMPARE(w.editor->selectionStart(),
             w.editor->findText(find, first + 1, w.editor->textLength(), false, true));

    w.editor->setSelection(0, 0);
    w.replace()->setFindText(find);
    w.replace()->openDialog();
    Window::type(w.replace(), QStringLiteral("x"), "ReplaceEdit");
    w.controller->ReplaceDialog1Replace(false);
    // Swaps the text up to the end of the first match for the part before the match plus x. In the
    // first row the match is at index 1 and 2 units long, so the first 3 units become "Ax". These
    // are QString indexes, not editor positions.
    QCOMPARE(w.editor->text(), QString(text).replace(0, text.indexOf(find) + find.size(),
                                                     text.left(text.indexOf(find)) + u'x'));
    w.editor->undo();
    QCOMPARE(w.editor->text(), text);
    // Replace All leaves matches before the selection alone, so the caret goes back to the start
    // after the undo.
    w.editor->setSelection(0, 0);
    w.controller->ReplaceDialog1Replace(true);
    QCOMPARE(w.editor->text(), replaced);
    QCOMPARE(w.editor->bufferBytes(), replaced.toUtf8());
}

void tst_FindReplaceController::mainWindowBusyDuringRunAndRestoredAfter_data() {
    QTest::addColumn<int>("throwOnReplace");
    // -1 lets the run succeed, 0 makes the fake throw when it is asked to replace.
    QTest::newRow("run ends normally") << -1;
    QTest::newRow("replacement fails") << 0;
}

void tst_FindReplaceController::mainWindowBusyDuringRunAndRestoredAfter() {
    QFETCH(int, throwOnReplace);
    Window w;
    w.loadFake(QStringLiteral("|a a a"));
    w.controller->mmReplaceClick();
    w.replace()->setFindText(QStringLiteral("a"));
    Window::type(w.replace(), QStringLiteral("b"), "ReplaceEdit");
    QLineEdit* focused = Window::field(w.replace(), "ReplaceEdit");
    focused->setFocus();
    w.fake.throwOnReplace = throwOnReplace;

    int seen = 0;
    // Collected in a flag because a failing QVERIFY inside the lambda would return from the lambda
    // alone and let the run go on. The calls are counted as well, since the flag would also stay
    // true if the lambda were never called.
    bool busyEveryTime = true;
    w.fake.onReplace = [&] {
        ++seen;
        busyEveryTime = busyEveryTime && !w.main.isEnabled() && !w.replace()->isEnabled() &&
                        QApplication::overrideCursor() &&
                        QApplication::overrideCursor()->shape() == Qt::WaitCursor &&
                        !w.fake.redrawOn;
    };
    try {
        w.controller->ReplaceDialog1Replace(true);
        // Reached when nothing was thrown, so the failing row can't pass without its exception.
        // The check in the catch block does the same for the normal row.
        QCOMPARE(throwOnReplace, -1);
    } catch (const std::runtime_error&) {
        QCOMPARE(throwOnReplace, 0);
    }
    // Three matches but one call: the fake gets the replacement for the whole run at once. If that
    // call throws, the text stays as it was.
    QCOMPARE(seen, 1);
    QCOMPARE(w.fake.text(), throwOnReplace < 0 ? QStringLiteral("b b b") : QStringLiteral("a a a"));
    QVERIFY(busyEveryTime);
    QVERIFY(w.main.isEnabled());
    QVERIFY(w.replace()->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(w.fake.redrawOn);
    // Redraw goes off a single time and the undo group is closed again, also when an exception
    // passes through the run.
    QCOMPARE(w.fake.redrawOffCount, 1);
    QCOMPARE(w.fake.groupDepth, 0);
    // Disabling a widget takes the focus from it, so the run has to give it back. The check is
    // skipped if no widget of the application has the focus, as can happen where the platform
    // doesn't activate the window.
    if (QApplication::focusWidget())
        QCOMPARE(QApplication::focusWidget(), focused);
    w.fake.undo();
    QCOMPARE(w.fake.text(), QStringLiteral("a a a"));
}

void tst_FindReplaceController::documentClosedDuringRunEndsIt() {
    Window w(QStringLiteral("|a a a"));
    w.replace()->setFindText(QStringLiteral("a"));
    w.replace()->openDialog();
    Window::type(w.replace(), QStringLiteral("b"), "ReplaceEdit");
    // Comes in with the events processed after the first replacement.
    QTimer::singleShot(0, &w.main, [&] {
        // The document leaves the callback before it is destroyed, so the callback doesn't hand
        // out a dangling pointer.
        w.active = nullptr;
        delete w.editor;
    });
    w.controller->ReplaceDialog1Replace(true);
    QVERIFY(w.editor.isNull());
    QVERIFY(w.main.isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(w.prompts.errorSounds, 0);
}

void tst_FindReplaceController::unwatchedDocumentGoneDuringRunIsLeftAlone() {
    Window w;
    w.loadFake(QStringLiteral("|a a a"));
    w.replace()->setFindText(QStringLiteral("a"));
    // The fake itself stays alive, so a call that still reached it would show in its counters
    // instead of crashing. Both stay at 0: once the callback gives null, the run neither replaces
    // anything nor turns redraw back on.
    QTimer::singleShot(0, &w.main, [&] { w.active = nullptr; });
    w.controller->ReplaceDialog1Replace(true);
    QCOMPARE(w.fake.replaceCalls, 0);
    QCOMPARE(w.fake.redrawOnCount, 0);
    QVERIFY(w.main.isEnabled());
    QVERIFY(!QApplication::overrideCursor());
}

void tst_FindReplaceController::helpButtonAsksForHelp() {
    Window w;
    // Has to exist before the press, since a spy records just the signals sent after its creation.
    QSignalSpy help(w.controller, &FindReplaceController::helpRequested);
    w.controller->mmFindClick();
    Window::press(w.find(), "HelpButton");
    QCOMPARE(help.count(), 1);
}

void tst_FindReplaceController::quitDuringReplaceAllEndsIt() {
    Window w(QStringLiteral("|a a a a"));
    w.replace()->setFindText(QStringLiteral("a"));
    Window::type(w.replace(), QStringLiteral("b"), "ReplaceEdit");
    QTimer::singleShot(0, &w.main, [] {
        // sendEvent delivers at once and doesn't take ownership, so the event can live on the
        // stack; postEvent would need one made with new.
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    });
    w.controller->ReplaceDialog1Replace(true);
    // The first a is replaced and the second already selected when the run stops, and that
    // selected one stays unreplaced.
    QCOMPARE(w.shown(), QStringLiteral("b [a] a a"));
    QVERIFY(w.main.isEnabled());
}

void tst_FindReplaceController::findMovesTheDialogOffTheMatch() {
    Window w;
    w.main.move(0, 0);
    w.editor->loadBytes("first line\r\nsecond PLUNGE here\r\nthird\r\n",
                        ScintillaEditor::LineEnd::CrLf);
    QVERIFY(QTest::qWaitForWindowExposed(&w.main));
    w.controller->mmFindClick();
    FindReplaceDialog* d = w.find();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    // Worked out anew at each call, because the result depends on where the editor is on the
    // screen at that time. Scintilla takes the position as the second argument of these messages
    // and ignores the first. The 2 pixels move the point off the corner of the character.
    const auto matchPoint = [&w] {
        const long pos = w.editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
        const int x =
            int(w.editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos));
        const int y =
            int(w.editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos));
        return w.editor->viewport()->mapToGlobal(QPoint(x + 2, y + 2));
    };
    // The dialog starts right over the second line.
    const QPoint line2 = w.editor->viewport()->mapToGlobal(QPoint(0, 20));
    // Puts the top of the dialog 40 pixels above the point taken for the second line, so the
    // dialog lies across that line before the search.
    d->move(line2 - QPoint(0, 40));
    QApplication::processEvents();
    Window::type(d, QStringLiteral("PLUNGE"));
    Window::press(d, "FindNextButton");
    QCOMPARE(w.editor->selectedText(), QStringLiteral("PLUNGE"));
    // A window system may carry out a move later than asked, so the check is repeated until it
    // holds or times out. The failure text gives the dialog's frame and the point it should have
    // left free.
    QTRY_VERIFY2(!d->frameGeometry().contains(matchPoint()),
                 qPrintable(QStringLiteral("dialog %1,%2 %3x%4 over %5,%6")
                                .arg(d->frameGeometry().x())
                                .arg(d->frameGeometry().y())
                                .arg(d->frameGeometry().width())
                                .arg(d->frameGeometry().height())
                                .arg(matchPoint().x())
                                .arg(matchPoint().y())));
}

void tst_FindReplaceController::notFoundNamesTheText_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("find next") << false;
    QTest::newRow("replace") << true;
}

void tst_FindReplaceController::notFoundNamesTheText() {
    QFETCH(bool, replace);
    Window w(QStringLiteral("|a b c"));
    QSignalSpy notFound(w.controller, &FindReplaceController::notFound);
    // Neither dialog is opened here: a find text set from code is enough for both commands.
    if (replace) {
        w.replace()->setFindText(QStringLiteral("zz"));
        w.controller->ReplaceDialog1Replace(false);
    } else {
        w.find()->setFindText(QStringLiteral("zz"));
        w.controller->mmFindAgainClick();
    }
    // One note for the command, beside its error sounds (a replace beeps twice).
    QCOMPARE(w.prompts.errorSounds, replace ? 2 : 1);
    QCOMPARE(notFound.count(), 1);
    QCOMPARE(notFound.first().first().toString(), QStringLiteral("zz"));
}

// Q_OBJECT stands in a .cpp file, so the generated moc code has to be included after the class;
// without it the test doesn't link.
QTEST_MAIN(tst_FindReplaceController)
#include "tst_FindReplaceController.moc"
