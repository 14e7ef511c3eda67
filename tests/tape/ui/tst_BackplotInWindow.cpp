#include "support/MainWindowFixture.h"

#include "shell/ui/CommandTable.h"
#include "shell/ui/MainActions.h"
#include "tape/ui/BackplotPage.h"
#include "tape/ui/BackplotView.h"

#include <QAbstractButton>
#include <QAction>
#include <QDockWidget>
#include <QListView>

namespace {

using P = MoveList::Point;

/// A tape with a tool change, a face in X, a half circle, a feed back and a drilled hole; its
/// lines are counted from 0 on the right.
const QByteArray kTape = "%\r\n"                          // 0
                         "O1000 (BACKPLOT)\r\n"           // 1
                         "N10 G21 G90 G17\r\n"            // 2
                         "N20 T1 M6 (FACE MILL D10)\r\n"  // 3
                         "N30 G0 X0 Y0 Z5\r\n"            // 4: rapid to (0, 0, 5)
                         "N40 G1 Z-1 F100\r\n"            // 5: feed to (0, 0, -1)
                         "N50 G1 X40\r\n"                 // 6: feed to (40, 0, -1)
                         "N60 G3 X40 Y20 I0 J10\r\n"      // 7: ccw about (40, 10)
                         "N70 G1 X0\r\n"                  // 8: feed to (0, 20, -1)
                         "N80 G0 Z5\r\n"                  // 9: rapid to (0, 20, 5)
                         "N90 G81 X20 Y10 Z-3 R1 F50\r\n" // 10: the hole
                         "N100 G80\r\n"                   // 11
                         "N110 M30\r\n"                   // 12
                         "%\r\n";                         // 13

int caretLine(DocumentTab* tab) {
    int line = 0, index = 0;
    tab->editor()->getCursorPosition(&line, &index);
    return line;
}

} // namespace

class tst_BackplotInWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    void theCommandShowsTheBackplotOfTheTapeInFront() {
        QVERIFY(start(kTape));
        BackplotView* view = f->form->backplot()->view();
        const MoveList& m = view->plot()->run.moves;
        QVERIFY(m.size() >= 9);
        // The half circle is one arc made by line 7, ending at (40, 20, -1).
        const std::vector<int> arc = m.movesOfLine(7);
        QCOMPARE(arc.size(), std::size_t(1));
        QVERIFY(m.isArc(arc[0]));
        QCOMPARE(m.to(arc[0]).y, 20.0);
        QCOMPARE(f->form->backplot()->toolList()->model()->rowCount(), 1);
        // The command hides it again, and so does the panel's own close button; the choice
        // is kept for the next start.
        action()->trigger();
        QVERIFY(f->form->backplotPanel()->isHidden());
        action()->trigger();
        QVERIFY(f->form->backplotPanel()->isVisible());
        f->form->backplotPanel()->close();
        QVERIFY(!action()->isChecked());
        QVERIFY(f->form->backplotPanel()->isHidden());
        action()->trigger();
        f->restart();
        f->start({f->path(QStringLiteral("part.tap"))});
        QTRY_VERIFY(f->form->backplotPanel()->isVisible());
        QTRY_VERIFY(f->form->backplot()->view()->plot() != nullptr);
    }

    void theCaretsLineIsHighlighted() {
        QVERIFY(start(kTape));
        BackplotView* view = f->form->backplot()->view();
        const MoveList& m = view->plot()->run.moves;
        goToLine(7);
        QCOMPARE(view->caretLine(), 7);
        QCOMPARE(view->highlighted(), m.movesOfLine(7));
        QCOMPARE(view->doneBefore(), m.movesOfLine(7).front());
        // The hole's line makes several moves, all highlighted.
        goToLine(10);
        QVERIFY(view->highlighted().size() >= 3);
        for (int i : view->highlighted())
            QCOMPARE(m.line(i), 10);
    }

    void aClickOnAMovePutsTheCaretOnItsLine() {
        QVERIFY(start(kTape));
        BackplotView* view = f->form->backplot()->view();
        goToLine(0);
        // The arc's bulge: X50 Y10.
        QTest::mouseClick(view, Qt::LeftButton, {}, view->toScreen(P{50, 10, -1}).toPoint());
        QCOMPARE(caretLine(f->active()), 7);
        // The feed along X, in the XZ view: X20 Z-1.
        f->form->backplot()->viewButton(PlotView::XZ)->click();
        QTest::mouseClick(view, Qt::LeftButton, {}, view->toScreen(P{30, 0, -1}).toPoint());
        QCOMPARE(caretLine(f->active()), 6);
        QCOMPARE(view->highlighted(), view->plot()->run.moves.movesOfLine(6));
    }

    void anEditRebuildsTheBackplot() {
        QVERIFY(start(kTape));
        BackplotView* view = f->form->backplot()->view();
        const TapePlot* first = view->plot();
        const int moves = first->run.moves.size();
        // A feed to X-10 after line 8.
        goToLine(9);
        f->type(QStringLiteral("N75 G1 X-10\r"));
        QTRY_VERIFY(view->plot() != first);
        QCOMPARE(view->plot()->run.moves.size(), moves + 1);
        const std::vector<int> added = view->plot()->run.moves.movesOfLine(9);
        QCOMPARE(added.size(), std::size_t(1));
        QCOMPARE(view->plot()->run.moves.to(added[0]).x, -10.0);
    }

    void aDiagnosticsLineIsOneClickAway() {
        QByteArray tape = kTape;
        tape.replace("N100 G80\r\n", "N100 G80\r\nN105 G2 X5 Y5\r\n"); // line 12: no I/J/K/R
        QVERIFY(start(tape));
        BackplotPage* page = f->form->backplot();
        QListView* list = page->diagnosticList();
        QVERIFY(list->model()->rowCount() >= 1);
        QCOMPARE(list->model()->index(0, 0).data(Qt::UserRole).toInt(), 12);
        goToLine(0);
        const QRect row = list->visualRect(list->model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(caretLine(f->active()), 12);
        QCOMPARE(f->active()->editor()->selectedText().trimmed(), QStringLiteral("N105 G2 X5 Y5"));
    }

    void aProgramShowsItsTapeOfTheSameName() {
        f->write(QStringLiteral("part.tap"), kTape);
        const QString src = f->write(QStringLiteral("part.src"), "INIT,MILL\r\n");
        const QString lone = f->write(QStringLiteral("lone.src"), "INIT,MILL\r\n");
        f->start({src});
        action()->trigger();
        BackplotView* view = f->form->backplot()->view();
        QTRY_VERIFY(view->plot() != nullptr);
        QCOMPARE(view->plot()->tapePath, f->path(QStringLiteral("part.tap")));
        // The program's lines are not the tape's: every move shows as done.
        QCOMPARE(view->doneBefore(), view->plot()->run.moves.size());
        // A click on a move opens the tape there.
        QTest::mouseClick(view, Qt::LeftButton, {}, view->toScreen(P{50, 10, -1}).toPoint());
        QTRY_COMPARE(f->active()->path(), f->path(QStringLiteral("part.tap")));
        QCOMPARE(caretLine(f->active()), 7);
        f->docs().OpenFile(lone);
        QTRY_VERIFY(view->plot() == nullptr);
        QVERIFY(!view->message().isEmpty());
    }

private:
    QAction* action() { return f->form->actions().menuItem(Command::Backplot); }
    /// Opens the tape with the backplot shown; true once its plot is there.
    bool start(const QByteArray& tape) {
        f->start({f->write(QStringLiteral("part.tap"), tape)});
        action()->trigger();
        (void)QTest::qWaitFor([this] { return f->form->backplot()->view()->plot() != nullptr; });
        return f->form->backplotPanel()->isVisible() &&
               QTest::qWaitForWindowExposed(f->form.get()) &&
               f->form->backplot()->view()->plot() != nullptr;
    }
    void goToLine(int line) {
        ScintillaEditor* e = f->active()->editor();
        e->setCursorPosition(line, 0);
        QCoreApplication::processEvents();
    }
    std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(tst_BackplotInWindow)
#include "tst_BackplotInWindow.moc"
