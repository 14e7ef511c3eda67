/*
 * Runs the real modal dialogs of QtPrompts and checks what they show and what they return. A
 * prompt blocks in the dialog's own event loop, so the test first queues steps in a ModalScript,
 * whose timer goes on firing inside that loop and acts on each dialog as it appears. The steps
 * copy what they see into locals of the test, which are checked once the prompt has returned. One
 * step is used up per showing, so the queue must be filled before the call and in the order the
 * dialogs come up.
 */
#include "platform/ui/QtPrompts.h"

#include "platform/ui/ColorButton.h"
#include "platform/ui/ColorPalette.h"
#include "platform/ui/GoToLineDialog.h"

#include <QtTest>
#include <QtWidgets>

#include <deque>
#include <functional>

namespace {

/// Acts on the modal windows as they come up, one step each. Every showing counts, also a
/// dialog that is shown again.
class ModalScript : public QObject {
public:
    // Taken from the front, one per modal window shown. With the queue empty, poll leaves the
    // window alone and the prompt waits.
    std::deque<std::function<void(QWidget*)>> steps;

    ModalScript() {
        // The filter sits on the application object, so it sees the events of widgets the test has
        // no pointer to. Qt drops the filter when this object is destroyed, so each test can have
        // its own script.
        qApp->installEventFilter(this);
        connect(&m_timer, &QTimer::timeout, this, &ModalScript::poll);
        m_timer.start(10);
    }

protected:
    // Only notes the window and leaves the acting to poll: at this point the window is still in
    // the middle of being shown.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only modal windows: a dialog's own pop-ups (completers, combo lists) do not count.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && w->windowModality() != Qt::NonModal)
                m_shown = w;
        }
        // The event goes on to its receiver; the script watches without changing how the dialog
        // behaves.
        return false;
    }

private:
    // Runs from the timer and acts only when the active modal window is the one last noted by
    // eventFilter, so one showing uses up one step even though the timer fires every 10 ms.
    void poll() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w != m_shown || steps.empty())
            return;
        // The step is taken off the queue and m_shown cleared before the step runs. A step may
        // itself bring up another window or let events through, and poll would otherwise run the
        // same step again or lose the note of the new window.
        auto step = steps.front();
        steps.pop_front();
        m_shown = nullptr;
        step(w);
        // A step that failed a check, or whose dialog refused to close, would leave the test
        // waiting in the dialog's event loop for good: close it, so the test fails instead.
        QPointer<QWidget> left(w);
        // With this object as the context, the call is dropped if the script is destroyed within
        // the two seconds. The QPointer covers the usual case, in which the dialog is gone by
        // then.
        QTimer::singleShot(2000, this, [left] {
            if (left && left->isVisible() && left == QApplication::activeModalWidget()) {
                qWarning("a scripted dialog was still open after its step: closed");
                if (auto* d = qobject_cast<QDialog*>(left.data()))
                    d->reject();
                else
                    left->close();
            }
        });
    }

    QTimer m_timer;
    // Becomes null when the window is deleted, so a later dialog created at the same address is
    // not mistaken for it.
    QPointer<QWidget> m_shown;
};

// Copies of what a message box showed, kept because the box can no longer be asked once the prompt
// has returned.
struct SeenBox {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

/// A step that notes what the box shows and presses the button captioned press (or Escape).
std::function<void(QWidget*)> pressButton(SeenBox& seen, const QString& press) {
    // The step holds seen by reference, so the SeenBox must outlive the prompt call, while the
    // caption is copied.
    return [&seen, press](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // In a step, a failed QVERIFY records the failure and leaves the lambda, not the test
        // function. The box then stays open until the two second fallback in poll closes it.
        QVERIFY(box);
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons.clear();
        QAbstractButton* target = nullptr;
        // The loop goes through all the buttons before any click, so the list of captions is
        // complete when the box closes. Captions are compared with their mnemonic, as in "&Yes".
        for (QAbstractButton* b : box->buttons()) {
            seen.buttons << b->text();
            if (b->text() == press)
                target = b;
        }
        // A caption that no button bears leads to Escape, which is how the "escape" rows work.
        if (target)
            target->click();
        else
            QTest::keyClick(box, Qt::Key_Escape);
    };
}

} // namespace

// Lets the enum be a column type for addColumn and QFETCH. The macro has to stand at global scope.
Q_DECLARE_METATYPE(Prompts::Answer)

class tst_QtPrompts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void confirm_data();
    void confirm();
    void askYesNo_data();
    void askYesNo();
    void noticeAndError();
    void nameFilter_data();
    void nameFilter();
    void openDialogTakesTheRequest();
    void goToLineHoldsTheLineBetweenFirstAndLast();
    void openDialogKeepsTheLabelsAndShowsHelp();
    void fontDialogKeepsTheStyleAndGivesTheColour_data();
    void fontDialogKeepsTheStyleAndGivesTheColour();
};

// Escape has to count as Cancel and not as No, which would throw the changes away.
void tst_QtPrompts::confirm_data() {
    QTest::addColumn<QString>("press");
    QTest::addColumn<Prompts::Answer>("answer");
    QTest::newRow("yes") << "&Yes" << Prompts::Answer::Yes;
    QTest::newRow("no") << "&No" << Prompts::Answer::No;
    QTest::newRow("cancel") << "Cancel" << Prompts::Answer::Cancel;
    QTest::newRow("escape") << "" << Prompts::Answer::Cancel;
}

void tst_QtPrompts::confirm() {
    QFETCH(QString, press);
    QFETCH(Prompts::Answer, answer);
    SeenBox seen;
    ModalScript script;
    script.steps.push_back(pressButton(seen, press));
    QtPrompts prompts;
    QCOMPARE(prompts.confirm("File: A.SRC, has changed. Save now?"), answer);
    QCOMPARE(seen.title, "Confirm");
    QCOMPARE(seen.icon, QMessageBox::Question);
    QCOMPARE(seen.text, "File: A.SRC, has changed. Save now?");
    // The order of the buttons is not part of the check. Sorted, "&" comes before the letters,
    // which gives &No, &Yes, Cancel.
    seen.buttons.sort();
    QCOMPARE(seen.buttons, (QStringList{"&No", "&Yes", "Cancel"}));
}

// There is no Cancel here, so Escape must give the same answer as No.
void tst_QtPrompts::askYesNo_data() {
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes") << "&Yes" << true;
    QTest::newRow("no") << "&No" << false;
    QTest::newRow("escape") << "" << false;
}

void tst_QtPrompts::askYesNo() {
    QFETCH(QString, press);
    QFETCH(bool, answer);
    SeenBox seen;
    ModalScript script;
    script.steps.push_back(pressButton(seen, press));
    QtPrompts prompts;
    QCOMPARE(prompts.askYesNo("Reload?"), answer);
    QCOMPARE(seen.title, "Pelmar Editor");
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons.size(), 2);
}

void tst_QtPrompts::noticeAndError() {
    SeenBox notice, error;
    ModalScript script;
    // Both steps are queued up front, since each of the two calls below returns only after its box
    // has been closed. The first box takes the first step.
    script.steps.push_back(pressButton(notice, "OK"));
    script.steps.push_back(pressButton(error, "OK"));
    QtPrompts prompts;
    prompts.notice("Done.");
    prompts.error("Access denied.");
    QCOMPARE(notice.title, "Pelmar Editor");
    QCOMPARE(notice.icon, QMessageBox::NoIcon);
    QCOMPARE(notice.buttons, QStringList{"OK"});
    QCOMPARE(error.title, "Pelmar Editor");
    QCOMPARE(error.icon, QMessageBox::Critical);
    QCOMPARE(error.text, "Access denied.");
}

// A filter is given as label|patterns with semicolons between the patterns, while Qt wants the
// patterns in brackets with blanks between them. So "*.src;*.use" becomes "(*.src *.use)", and a
// label that already lists its patterns does not get them twice.
void tst_QtPrompts::nameFilter_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("filter");
    QTest::newRow("label and pattern") << "Pelmar Source|*.src"
                                       << "Pelmar Source (*.src)";
    QTest::newRow("patterns listed in the label") << "Pelmar Source (*.src)|*.src"
                                                  << "Pelmar Source (*.src)";
    QTest::newRow("several patterns") << "Pelmar Files|*.src;*.use"
                                      << "Pelmar Files (*.src *.use)";
    QTest::newRow("all files") << "All Files (*.*)|*.*"
                               << "All Files (*.*)";
    QTest::newRow("blanks inside the label kept") << "Pelmar Lst        (*.lst)|*.lst"
                                                  << "Pelmar Lst        (*.lst)";
}

void tst_QtPrompts::nameFilter() {
    QFETCH(QString, given);
    QFETCH(QString, filter);
    QCOMPARE(QtPrompts::nameFilter(given), filter);
}

void tst_QtPrompts::openDialogTakesTheRequest() {
    QTemporaryDir dir;
    // The files must exist, because the dialog checks the selected name before it accepts.
    for (const char* name : {"A.src", "B.use"}) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QString title, filter, folder;
    ModalScript script;
    script.steps.push_back([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        QVERIFY(d);
        title = d->windowTitle();
        filter = d->selectedNameFilter();
        folder = d->directory().absolutePath();
        d->selectNameFilter("Pelmar Source (*.src)");
        // The dialog leaves its name box alone while that has the focus.
        d->setFocus();
        d->selectFile(dir.filePath("A.src"));
        // QFileDialog keeps accept() protected, but it is public in QDialog. The call is virtual,
        // so the cast still reaches the file dialog's version.
        static_cast<QDialog*>(d)->accept(); // runs the file dialog's own checks
    });
    Prompts::FileDialogRequest r;
    r.title = "Open";
    r.initialDir = dir.path();
    r.filters = QStringList{"Pelmar Source|*.src", "Use Files|*.use"};
    // Counted from 1: 2 opens on "Use Files", and the switch to the first filter in the step comes
    // back as 1.
    r.filterIndex = 2;
    r.multiple = true;
    QtPrompts prompts;
    const auto result = prompts.openFiles(r);
    QCOMPARE(title, "Open");
    QCOMPARE(filter, "Use Files (*.use)");
    QCOMPARE(folder, QDir(dir.path()).absolutePath());
    // Must come before the next checks, which read through result.
    QVERIFY(result);
    QCOMPARE(result->files, QStringList{dir.filePath("A.src")});
    QCOMPARE(result->filterIndex, 1);
}

// The box opens on the current line; a number past the last line is held at the last; Cancel
// gives nothing.
void tst_QtPrompts::goToLineHoldsTheLineBetweenFirstAndLast() {
    int opened = 0;
    QString title;
    QString typed;
    ModalScript script;
    script.steps.push_back([&](QWidget* w) {
        auto* d = qobject_cast<GoToLineDialog*>(w);
        QVERIFY(d);
        title = d->windowTitle();
        // Read before the typing, to show that the box opened on the current line, 3.
        opened = d->lineBox()->value();
        // Typed, every digit is taken, also those that go past the last line.
        d->lineBox()->selectAll();
        // The selection above makes the digits replace the 3; otherwise they would be added to it.
        QTest::keyClicks(d->lineBox(), QStringLiteral("999"));
        typed = d->lineBox()->text();
        d->accept();
    });
    // Serves the second goToLine call, where giving up must be told apart from any line number.
    script.steps.push_back([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    QtPrompts prompts;
    // 999 stays in the box as typed and is brought down to the last line, 40, in the returned
    // value.
    QCOMPARE(prompts.goToLine(3, 40), std::optional<int>(40));
    QCOMPARE(opened, 3);
    QCOMPARE(typed, "999");
    QCOMPARE(title, "Go to Line");
    QCOMPARE(prompts.goToLine(3, 40), std::nullopt);
}

void tst_QtPrompts::openDialogKeepsTheLabelsAndShowsHelp() {
    QTemporaryDir dir;
    {
        QFile f(dir.filePath("p.lst"));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QStringList shown;
    int helpCalls = 0;
    ModalScript script;
    script.steps.push_back([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        QVERIFY(d);
        // Qt's own file dialog has no public access to this list, so it is looked up by object
        // name.
        auto* types = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        for (int i = 0; i < types->count(); ++i)
            shown << types->itemText(i);
        auto* help = d->findChild<QPushButton*>(QStringLiteral("HelpButton"));
        QVERIFY(help);
        QVERIFY(help->isVisible());
        // Help is called while the dialog is open and must leave it open, since the step goes on
        // to pick a file.
        help->click();
        QCOMPARE(helpCalls, 1);
        types->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user. The
        // dialog follows that signal to change its filter, so the test emits it.
        Q_EMIT types->activated(1);
        // The dialog leaves its name box alone while that has the focus.
        types->setFocus();
        d->selectFile(dir.filePath("p.lst"));
        static_cast<QDialog*>(d)->accept();
    });
    Prompts::FileDialogRequest r;
    r.title = "Open";
    r.initialDir = dir.path();
    r.filters = QStringList{"Pelmar Source (*.src)|*.src", "Pelmar Lst        (*.lst)|*.lst"};
    r.help = [&helpCalls] { ++helpCalls; };
    QtPrompts prompts;
    const auto result = prompts.openFiles(r);
    QCOMPARE(shown, (QStringList{"Pelmar Source (*.src)", "Pelmar Lst        (*.lst)"}));
    QVERIFY(result);
    // Index 1 in the list is filter 2 in the result, which counts from 1.
    QCOMPARE(result->filterIndex, 2);
}

// The style is passed as an int, so that combined flags fit in one column and a mismatch is
// printed as a number.
void tst_QtPrompts::fontDialogKeepsTheStyleAndGivesTheColour_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("style");
    // A first start names a face the system may not have; OK unchanged keeps the style.
    QTest::newRow("bold, family not installed")
        << u"No Such Face Pelmar"_qs << int(FontStyle::Bold);
    QTest::newRow("bold italic, family not installed")
        << u"No Such Face Pelmar"_qs << int(FontStyle::Bold | FontStyle::Italic);
    // Asks for the family the default font resolves to on this machine, so the face is one that
    // the system really has.
    QTest::newRow("bold, the face shown by default")
        << QFontInfo(QFont()).family() << int(FontStyle::Bold);
}

// The font dialog opens on the stored font; OK unchanged gives it back with its style and
// colour, and the colour beside the face can be changed.
void tst_QtPrompts::fontDialogKeepsTheStyleAndGivesTheColour() {
    QFETCH(QString, family);
    QFETCH(int, style);
    StoredFont initial;
    initial.name = family;
    initial.size = 10;
    initial.style = FontStyles(style);
    initial.color = 0x000080;
    // Cell 3 of the palette pop-up, clicked in the second step, stands for the entry at index 3
    // here.
    const qint32 picked = ColorPalette::colors().at(3);
    ModalScript script;
    script.steps.push_back([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
    script.steps.push_back([](QWidget* w) {
        auto* color = w->findChild<ColorButton*>();
        QVERIFY(color);
        color->click();
        // The pop-up is fetched after the click on the button, which is what opens it.
        color->palettePopup()->cell(3)->click();
        static_cast<QDialog*>(w)->accept();
    });
    QtPrompts prompts;
    const std::optional<StoredFont> unchanged = prompts.chooseFont(initial);
    QVERIFY(unchanged);
    QCOMPARE(int(unchanged->style), style);
    QCOMPARE(unchanged->size, 10);
    QCOMPARE(unchanged->color, initial.color);
    // Opens on the same initial font again, so the colour is the only change, and the style check
    // below shows that picking a colour leaves the style alone.
    const std::optional<StoredFont> recoloured = prompts.chooseFont(initial);
    QVERIFY(recoloured);
    QCOMPARE(recoloured->color, picked);
    QCOMPARE(int(recoloured->style), style);
}

QTEST_MAIN(tst_QtPrompts)
#include "tst_QtPrompts.moc"
