#include "support/MainWindowFixture.h"

#include "colouring/TextClass.h"
#include "documents/ui/DocumentTab.h"
#include "documents/ui/ScintillaEditor.h"
#include "shell/ui/MainActions.h"
#include "tape/TapeMachineStore.h"

#include <QAction>
#include <QGuiApplication>
#include <QToolTip>

// The editors read tapes as the machine chosen in the settings has it: ";" as a comment or an
// end of block, and the help on a G or M word while the pointer rests on it.
class tst_TapeLanguageLink : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    void theColouringFollowsTheChosenMachine() {
        TapeMachine lathe;
        lathe.name = QStringLiteral("Lathe");
        lathe.semicolonComment = false;
        QVERIFY(TapeMachineStore::write(*f->settings, lathe));
        TMainForm& w = f->start({f->write(QStringLiteral("a.tap"), "G0 X1;X5\n")});
        ScintillaEditor* a = f->active()->editor();
        QCOMPARE(styleAt(a, 6), int(TextClass::Comment));

        // Chosen, then a document opened: every editor reads ";" as the end of a block.
        TapeMachineStore::setCurrent(*f->settings, QStringLiteral("Lathe"));
        f->docs().OpenFile(f->write(QStringLiteral("b.tap"), "X1;X5\n"));
        QCOMPARE(styleAt(f->active()->editor(), 3), int(TextClass::Axis));
        QCOMPARE(styleAt(a, 6), int(TextClass::Axis));

        // Another document brought to the front after the choice went back to the defaults.
        TapeMachineStore::setCurrent(*f->settings, QString());
        w.actions().action(Command::NextTab)->trigger();
        QCOMPARE(f->active()->editor(), a);
        QCOMPARE(styleAt(a, 6), int(TextClass::Comment));
        QCOMPARE(styleAt(f->docs().tab(1)->editor(), 3), int(TextClass::Comment));

        // Chosen again while the program was in the background: seen when it is active again.
        TapeMachineStore::setCurrent(*f->settings, QStringLiteral("lathe"));
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QCOMPARE(styleAt(a, 6), int(TextClass::Axis));
    }

    void aRestingPointerShowsTheHelpOnAWord() {
        TapeMachine mill;
        mill.name = QStringLiteral("Mill");
        QVERIFY(TapeMachineStore::write(*f->settings, mill));
        f->settings->WriteText(QStringLiteral("Tape Machines\\Mill\\Code Help"),
                               QStringLiteral("M101"), QStringLiteral("pallet change"));
        TapeMachineStore::setCurrent(*f->settings, QStringLiteral("Mill"));
        const QByteArray tape("%\nN10 G83 X1 M101 (G81)\n");
        f->start(
            {f->write(QStringLiteral("a.tap"), tape), f->write(QStringLiteral("a.src"), "G83\n")});
        f->docs().bringToFront(0);
        ScintillaEditor* e = f->docs().tab(0)->editor();
        const qint64 g83 = tape.indexOf("G83") + 1;
        QCOMPARE(e->wordHelpAt(g83), QStringLiteral("G83 peck drilling cycle"));
        QCOMPARE(e->wordHelpAt(tape.indexOf("M101")), QStringLiteral("M101 pallet change"));
        QCOMPARE(e->wordHelpAt(tape.indexOf("X1")), QString());
        QCOMPARE(e->wordHelpAt(tape.indexOf("G81")), QString());
        QCOMPARE(e->wordHelpAt(tape.indexOf('\n', 3)), QString());
        // Only tapes: the same word in a part program has none.
        QCOMPARE(f->docs().tab(1)->editor()->wordHelpAt(1), QString());

        // The tip itself, where the editor is told that the pointer rests.
        const int x = int(e->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, g83));
        const int y = int(e->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, g83));
        Q_EMIT e->SCN_DWELLSTART(int(g83), x, y);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("G83 peck drilling cycle"));
        Q_EMIT e->SCN_DWELLEND(int(g83), x, y);
        QTRY_VERIFY(!QToolTip::isVisible());
    }

private:
    static int styleAt(ScintillaEditor* e, long position) {
        // Styled to the end, shown or not.
        e->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
        return int(e->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, position));
    }
    std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(tst_TapeLanguageLink)
#include "tst_TapeLanguageLink.moc"
