#include "support/MainWindowFixture.h"

#include "colouring/TextClass.h"
#include "documents/ui/ScintillaEditor.h"
#include "shell/ui/CommandTable.h"
#include "shell/ui/MainActions.h"
#include "tape/TapeMachineStore.h"
#include "tape/ui/BackplotPage.h"
#include "tape/ui/BackplotView.h"
#include "tape/ui/MachinesDialog.h"

#include <QAction>
#include <QComboBox>
#include <QTimer>

namespace {

/// With ";" as a comment line 1 feeds to X10 only; with ";" as the end of a block it feeds to
/// X10 and then to X20.
const QByteArray kTape = "G0 X0 Y0 Z0\n"
                         "G1 X10 F100;X20\n"
                         "M30\n";

} // namespace

// The machine in use chosen in the window: the "Machines" dialog and the backplot's tool row;
// the colouring and the backplot follow the choice at once.
class tst_MachineLink : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    void theDialogsMachineIsUsedAtOnce() {
        QVERIFY(start());
        QCOMPARE(endsOfLine1(), QList<double>{10});
        QCOMPARE(styleAt(semicolon + 1), int(TextClass::Comment));
        // Defined in the dialog, made the one in use, OK.
        f->prompts.textAnswers = {QStringLiteral("Drehbank Größe 2")};
        QTimer::singleShot(0, this, [this] {
            auto* d = f->form->findChild<MachinesDialog*>();
            QVERIFY(d);
            d->newMachine();
            d->findChild<QComboBox*>("field-semicolon")->setCurrentIndex(1);
            d->useChosen();
            d->accept();
        });
        f->form->actions().menuItem(Command::Machines)->trigger();
        QCOMPARE(TapeMachineStore::current(*f->settings), QStringLiteral("Drehbank Größe 2"));
        QTRY_COMPARE(endsOfLine1(), (QList<double>{10, 20}));
        QCOMPARE(styleAt(semicolon + 1), int(TextClass::Axis));
        // The tool row shows it.
        QComboBox* box = f->form->backplot()->machineBox();
        QCOMPARE(box->currentText(), QStringLiteral("Drehbank Größe 2"));

        // Cancelled, the dialog changes nothing.
        QTimer::singleShot(0, this, [this] {
            auto* d = f->form->findChild<MachinesDialog*>();
            QVERIFY(d);
            d->findChild<QComboBox*>("field-semicolon")->setCurrentIndex(0);
            d->reject();
        });
        f->form->actions().menuItem(Command::Machines)->trigger();
        QCOMPARE(TapeMachineStore::read(*f->settings, "Drehbank Größe 2")->semicolonComment, false);
        QCOMPARE(styleAt(semicolon + 1), int(TextClass::Axis));
    }

    void theToolRowSwitchesTheMachine() {
        TapeMachine lathe;
        lathe.name = QStringLiteral("Lathe");
        lathe.semicolonComment = false;
        QVERIFY(TapeMachineStore::write(*f->settings, lathe));
        TapeMachine mill;
        mill.name = QStringLiteral("Mill");
        QVERIFY(TapeMachineStore::write(*f->settings, mill));
        TapeMachineStore::setCurrent(*f->settings, QStringLiteral("Mill"));
        QVERIFY(start());
        QComboBox* box = f->form->backplot()->machineBox();
        QCOMPARE(items(box), (QStringList{"(none: a common mill)", "Lathe", "Mill"}));
        QCOMPARE(box->currentText(), QStringLiteral("Mill"));
        QCOMPARE(endsOfLine1(), QList<double>{10});

        choose(box, 1);
        QCOMPARE(TapeMachineStore::current(*f->settings), QStringLiteral("Lathe"));
        QTRY_COMPARE(endsOfLine1(), (QList<double>{10, 20}));
        // As painted, not only when asked to style the whole text.
        QCOMPARE(styleShown(semicolon + 1), int(TextClass::Axis));
        QCOMPARE(styleAt(semicolon + 1), int(TextClass::Axis));

        choose(box, 0);
        QCOMPARE(TapeMachineStore::current(*f->settings), QString());
        QCOMPARE(styleShown(semicolon + 1), int(TextClass::Comment));
        QTRY_COMPARE(endsOfLine1(), QList<double>{10});
        QCOMPARE(styleAt(semicolon + 1), int(TextClass::Comment));
    }

private:
    static constexpr long semicolon = 23; // of kTape
    bool start() {
        f->start({f->write(QStringLiteral("part.tap"), kTape)});
        f->form->actions().menuItem(Command::Backplot)->trigger();
        return QTest::qWaitFor([this] { return f->form->backplot()->view()->plot() != nullptr; });
    }
    /// Where the moves of line 1 end in X.
    QList<double> endsOfLine1() const {
        QList<double> ends;
        const auto plot = f->form->backplot()->view()->plot();
        if (!plot)
            return ends;
        for (int i : plot->run.moves.movesOfLine(1))
            ends << plot->run.moves.to(i).x;
        return ends;
    }
    int styleAt(long position) const {
        ScintillaEditor* e = f->active()->editor();
        e->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
        return int(e->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, position));
    }
    /// The style of a position once the editor has painted, as the user sees it.
    int styleShown(long position) const {
        ScintillaEditor* e = f->active()->editor();
        (void)e->viewport()->grab();
        return int(e->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, position));
    }
    static QStringList items(QComboBox* box) {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    }
    static void choose(QComboBox* box, int index) {
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(tst_MachineLink)
#include "tst_MachineLink.moc"
