/*
 * Drives MachinesDialog the way a user would and checks what reaches the settings. A test seeds
 * the SettingsStore through TapeMachineStore and TapeCodeHelp, queues answers in ScriptedPrompts,
 * presses buttons found by object name, and reads the store back after accept() or reject(). The
 * dialog collects its changes in itself and writes them when accepted, so several tests compare
 * the store before and after. An answer has to be queued before the click that asks for it, and
 * answers are used up in order.
 */
#include "settings/SettingsStore.h"
#include "support/ScriptedPrompts.h"
#include "tape/TapeCodeHelp.h"
#include "tape/TapeMachineStore.h"
#include "tape/ui/MachinesDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Everything but the name keeps the default of TapeMachine, so a test sets only the values it
// looks at later.
TapeMachine machineNamed(const QString& name) {
    TapeMachine m;
    m.name = name;
    return m;
}

/// Everything the store holds of the machines, to tell that nothing was written.
QString storeText(const SettingsStore& s) {
    // The machine in use goes first, closed by a bar, so a changed choice shows even when the
    // machines themselves are the same.
    QString text = TapeMachineStore::current(s) + QLatin1Char('|');
    for (const QString& name : TapeMachineStore::names(s)) {
        // Dereferenced without a check because the name has just come from names() of the same
        // store.
        const TapeMachine m = *TapeMachineStore::read(s, name);
        text += QStringLiteral("%1 %2 %3 %4 %5;")
                    .arg(m.name)
                    .arg(m.rapidX)
                    .arg(m.semicolonComment)
                    .arg(m.peckClearance)
                    .arg(m.home.z);
        // A machine's code texts lie in a section of their own, apart from its values. Without
        // this loop a lost "M101=pallet change;" would go unnoticed.
        for (const auto& [code, help] : s.ListSection(TapeCodeHelp::sectionOf(name)))
            text += code + QLatin1Char('=') + help + QLatin1Char(';');
    }
    return text;
}

} // namespace

class tst_MachinesDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so no row meets
    // the machines written by the one before.
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        settings = std::make_unique<SettingsStore>(dir->filePath("settings.reg"));
        // A fresh object drops unused answers and the questions and errors recorded so far, which
        // the tests compare as whole lists.
        prompts = ScriptedPrompts();
    }

    void aNewMachineIsWrittenWithItsValues() {
        MachinesDialog d(*settings, prompts);
        // Queued after the dialog was built and still found by it, so the dialog has to work on
        // this very prompts object and not on a copy.
        prompts.textAnswers = {QStringLiteral("Drehbank Größe 2")};
        click(d, "NewMachineButton");
        QCOMPARE(d.names(), QStringList{"Drehbank Größe 2"});
        // The new machine is the one shown after the click, so the fields filled from here on are
        // its own.
        field(d, "rapidX")->setText("20000");
        field(d, "rapidY")->setText("15000");
        field(d, "rapidZ")->setText("8000,5"); // a decimal comma is read as the point
        field(d, "peckClearance")->setText("0");
        field(d, "homeX")->setText("-100");
        field(d, "homeY")->setText("0");
        field(d, "homeZ")->setText("250");
        // The second entry stands for semicolonComment being false, as the check after accept()
        // shows.
        d.findChild<QComboBox*>("field-semicolon")->setCurrentIndex(1);
        // Here the second entry stands for leastIncrement being true.
        d.findChild<QComboBox*>("field-reading")->setCurrentIndex(1);
        d.findChild<QCheckBox*>("field-blockDelete")->setChecked(true);
        d.findChild<QCheckBox*>("field-latheDiameter")->setChecked(true);
        // Puts the shown machine in use, at first only inside the dialog; current() reports it
        // once accept() has written.
        click(d, "UseMachineButton");
        // Nothing is written before OK.
        QCOMPARE(TapeMachineStore::names(*settings), QStringList());
        // Called directly in place of a click on OK. It takes the values still standing in the
        // fields, checks them, and writes the store only if they pass.
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(prompts.errors.isEmpty());

        QCOMPARE(TapeMachineStore::names(*settings), QStringList{"Drehbank Größe 2"});
        QCOMPARE(TapeMachineStore::current(*settings), QStringLiteral("Drehbank Größe 2"));
        // Read with small letters on purpose: the lookup ignores case, so "drehbank" finds
        // "Drehbank".
        const TapeMachine m = *TapeMachineStore::read(*settings, "drehbank größe 2");
        QCOMPARE(m.rapidX, 20000.0);
        QCOMPARE(m.rapidY, 15000.0);
        QCOMPARE(m.rapidZ, 8000.5);
        QCOMPARE(m.peckClearance, 0.0);
        QCOMPARE(m.home.x, -100.0);
        QCOMPARE(m.home.y, 0.0);
        QCOMPARE(m.home.z, 250.0);
        QVERIFY(!m.semicolonComment);
        QVERIFY(m.leastIncrement);
        QVERIFY(m.blockDelete);
        QVERIFY(m.latheDiameter);
    }

    // Makes one change of each kind, a value, a rename, a new machine, a deletion and a removed
    // code, and then cancels them together.
    void cancelLeavesTheStoreAsItWas() {
        TapeMachine mill = machineNamed("Mill");
        mill.rapidX = 12000;
        QVERIFY(TapeMachineStore::write(*settings, mill));
        QVERIFY(TapeMachineStore::write(*settings, machineNamed("Lathe")));
        settings->WriteText(TapeCodeHelp::sectionOf("Mill"), "M101", "pallet change");
        TapeMachineStore::setCurrent(*settings, "Mill");
        // Taken before the dialog exists, so a write made while it opens would show up as well.
        const QString before = storeText(*settings);

        MachinesDialog d(*settings, prompts);
        QCOMPARE(d.chosen(), QStringLiteral("Mill")); // opens on the machine in use
        field(d, "rapidX")->setText("999");
        // The first answer goes to the rename and the second to the new machine, so the two clicks
        // below must keep this order.
        prompts.textAnswers = {QStringLiteral("Mill 2"), QStringLiteral("Router")};
        click(d, "RenameMachineButton");
        click(d, "NewMachineButton");
        QVERIFY(d.choose("Lathe"));
        prompts.yesNoAnswers = {true};
        // The list goes from Mill, Lathe to Mill 2, Lathe, then Mill 2, Lathe, Router, and with
        // this deletion to Mill 2, Router.
        click(d, "DeleteMachineButton");
        QVERIFY(d.choose("Mill 2"));
        // The remove button works on the selected row. The code is still listed under Mill 2, so
        // the rename has carried it along inside the dialog.
        d.codeTable()->selectRow(rowOf(d, "M101"));
        click(d, "RemoveCodeButton");
        // Shows that the changes did take hold in the dialog; without this, an unchanged store
        // would prove nothing about cancelling.
        QCOMPARE(d.names(), (QStringList{"Mill 2", "Router"}));
        d.reject();
        QCOMPARE(storeText(*settings), before);
    }

    void aRenameKeepsTheMachineInUse_data() {
        QTest::addColumn<QString>("newName");
        QTest::newRow("another name") << QStringLiteral("Mill 5 axis");
        // Old and new name are the same when case is ignored. The rename must not be refused as a
        // name already taken, and clearing away the old name must not take the new one with it.
        QTest::newRow("only the case") << QStringLiteral("MILL");
    }
    void aRenameKeepsTheMachineInUse() {
        QFETCH(QString, newName);
        TapeMachine mill = machineNamed("Mill");
        mill.rapidZ = 7000;
        // Lathe is written first so that Mill stands second, the place where the renamed machine
        // is expected after OK.
        QVERIFY(TapeMachineStore::write(*settings, machineNamed("Lathe")));
        QVERIFY(TapeMachineStore::write(*settings, mill));
        settings->WriteText(TapeCodeHelp::sectionOf("Mill"), "M101", "pallet change");
        TapeMachineStore::setCurrent(*settings, "Mill");

        MachinesDialog d(*settings, prompts);
        prompts.textAnswers = {newName};
        click(d, "RenameMachineButton");
        // The choice follows the rename at once, before anything is written; otherwise it would
        // name a machine that is gone.
        QCOMPARE(d.inUse(), newName);
        d.accept();
        QCOMPARE(TapeMachineStore::names(*settings), (QStringList{"Lathe", newName}));
        QCOMPARE(TapeMachineStore::current(*settings), newName);
        const auto renamed = TapeMachineStore::read(*settings, newName);
        QVERIFY(renamed);
        // The lookup ignores case, so finding the machine does not show how it is spelled.
        // Comparing the name itself catches "Mill" left in place of "MILL".
        QCOMPARE(renamed->name, newName);
        QCOMPARE(renamed->rapidZ, 7000.0);
        // Its own codes go with it.
        QCOMPARE(TapeCodeHelp::forMachine(*settings, newName).describe("M101"),
                 QStringLiteral("M101 pallet change"));
    }

    // Deletes the machine in use, once without consent and once with it, and checks that its
    // choice and its codes go too.
    void deletingTheMachineInUseClearsTheChoice() {
        QVERIFY(TapeMachineStore::write(*settings, machineNamed("Mill")));
        QVERIFY(TapeMachineStore::write(*settings, machineNamed("Lathe")));
        settings->WriteText(TapeCodeHelp::sectionOf("Lathe"), "M101", "bar feeder");
        TapeMachineStore::setCurrent(*settings, "Lathe");
        MachinesDialog d(*settings, prompts);
        QCOMPARE(d.chosen(), QStringLiteral("Lathe"));
        // Without a Yes it stays.
        click(d, "DeleteMachineButton");
        // No yes/no answer was queued, and the prompt then counts as not confirmed. The question
        // is recorded all the same.
        QCOMPARE(prompts.questions, QStringList{"Delete the machine Lathe?"});
        QCOMPARE(d.names(), (QStringList{"Mill", "Lathe"}));
        prompts.yesNoAnswers = {true};
        click(d, "DeleteMachineButton");
        QCOMPARE(d.names(), QStringList{"Mill"});
        // The choice becomes empty; it does not move on to Mill, the machine that is left.
        QCOMPARE(d.inUse(), QString());
        d.accept();
        QCOMPARE(TapeMachineStore::names(*settings), QStringList{"Mill"});
        QCOMPARE(TapeMachineStore::current(*settings), QString());
        // A machine of the same name made later starts without the old one's codes.
        QVERIFY(TapeMachineStore::write(*settings, machineNamed("Lathe")));
        // M101 has no built-in text, so an empty description means the old section is gone. Had it
        // stayed, the result would be "M101 bar feeder".
        QCOMPARE(TapeCodeHelp::forMachine(*settings, "Lathe").describe("M101"), QString());
    }

    // Each row breaks one rule: a rate must be above zero, a clearance may be zero but not less,
    // and a home position may be any number. The message names the field and the machine.
    void aValueOutsideItsRangeIsRefused_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("rate zero") << "rapidX"
                                   << "0"
                                   << "Rapid rate X (mm/min) of Mill must be a number above zero.";
        QTest::newRow("rate negative")
            << "rapidY"
            << "-5"
            << "Rapid rate Y (mm/min) of Mill must be a number above zero.";
        QTest::newRow("rate not a number")
            << "rapidZ"
            << "fast"
            << "Rapid rate Z (mm/min) of Mill must be a number above zero.";
        QTest::newRow("rate empty") << "rapidZ"
                                    << ""
                                    << "Rapid rate Z (mm/min) of Mill must be a number above zero.";
        QTest::newRow("clearance negative")
            << "peckClearance"
            << "-0.1"
            << "Peck clearance (mm) of Mill must be a number, zero or more.";
        QTest::newRow("home not a number") << "homeX"
                                           << "1..2"
                                           << "Home X (mm) of Mill must be a number.";
    }
    void aValueOutsideItsRangeIsRefused() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QVERIFY(TapeMachineStore::write(*settings, machineNamed("Mill")));
        // A second machine is needed so that there is another row to switch to.
        QVERIFY(TapeMachineStore::write(*settings, machineNamed("Lathe")));
        const QString before = storeText(*settings);
        MachinesDialog d(*settings, prompts);
        // Setting the text does not check it yet; the check comes when the dialog has to take the
        // fields over.
        field(d, key)->setText(text);
        // Neither another machine shown nor OK takes it.
        d.findChild<QListWidget*>("MachineList")->setCurrentRow(1);
        // Row 1 is Lathe, but the bad value holds the dialog on Mill, where the user can correct
        // it.
        QCOMPARE(d.chosen(), QStringLiteral("Mill"));
        d.accept();
        // Rejected is also the result a dialog has before it is closed, so this says that accept()
        // did not go through.
        QCOMPARE(d.result(), int(QDialog::Rejected));
        // The same message twice: once for the attempt to switch and once for OK.
        QCOMPARE(prompts.errors, (QStringList{message, message}));
        QCOMPARE(storeText(*settings), before);
        // Put right, it is taken.
        field(d, key)->setText("1");
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    void aNameIsRefusedWhenItCannotBeOne_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // The clash is found without regard to case, and the message gives the name as the
        // existing machine spells it.
        QTest::newRow("taken, other case") << "mill"
                                           << "There is a machine named Mill already.";
        QTest::newRow("blank") << "  "
                               << "A machine needs a name without a backslash.";
        QTest::newRow("backslash") << "Mill\\2"
                                   << "A machine needs a name without a backslash.";
    }
    void aNameIsRefusedWhenItCannotBeOne() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QVERIFY(TapeMachineStore::write(*settings, machineNamed("Mill")));
        QVERIFY(TapeMachineStore::write(*settings, machineNamed("Lathe")));
        MachinesDialog d(*settings, prompts);
        // Lathe has to be the chosen one. With Mill chosen, renaming it to "mill" would only
        // change its case, which is allowed.
        QVERIFY(d.choose("Lathe"));
        for (const char* button :
             {"NewMachineButton", "CopyMachineButton", "RenameMachineButton"}) {
            // One answer for each click, since all three buttons ask for a name and refuse it by
            // the same rules.
            prompts.textAnswers = {name};
            click(d, button);
        }
        QCOMPARE(prompts.errors, (QStringList{message, message, message}));
        QCOMPARE(d.names(), (QStringList{"Mill", "Lathe"}));
    }

    void aCopyTakesTheValuesAndTheCodes() {
        TapeMachine mill = machineNamed("Mill");
        mill.rapidX = 30000;
        QVERIFY(TapeMachineStore::write(*settings, mill));
        settings->WriteText(TapeCodeHelp::sectionOf("Mill"), "M101", "pallet change");
        MachinesDialog d(*settings, prompts);
        field(d, "peckClearance")->setText("2"); // shown, not yet taken, goes with the copy
        prompts.textAnswers = {QStringLiteral("Mill B")};
        click(d, "CopyMachineButton");
        QCOMPARE(d.chosen(), QStringLiteral("Mill B"));
        QCOMPARE(field(d, "rapidX")->text(), QStringLiteral("30000"));
        QCOMPARE(field(d, "peckClearance")->text(), QStringLiteral("2"));
        d.accept();
        // The original has the 2 as well: copying first takes the shown fields into Mill and then
        // duplicates it.
        QCOMPARE(TapeMachineStore::read(*settings, "Mill")->peckClearance, 2.0);
        QCOMPARE(TapeMachineStore::read(*settings, "Mill B")->rapidX, 30000.0);
        QCOMPARE(TapeCodeHelp::forMachine(*settings, "Mill B").describe("M101"),
                 QStringLiteral("M101 pallet change"));
    }

    void theCodeHelpShowsTheBuiltInTextsUnderTheMachinesOwn() {
        QVERIFY(TapeMachineStore::write(*settings, machineNamed("Mill")));
        settings->WriteText(TapeCodeHelp::sectionOf("Mill"), "G083", "deep hole peck");
        MachinesDialog d(*settings, prompts);
        QTableWidget* t = d.codeTable();
        // A built-in code not overridden shows the built-in text, not in bold.
        QCOMPARE(textOf(d, "G81"), QStringLiteral("drilling cycle"));
        QVERIFY(!t->item(rowOf(d, "G81"), 1)->font().bold());
        // The machine's own text of a code replaces the built-in one, in bold; its stored
        // form "G083" is the code G83.
        QCOMPARE(textOf(d, "G83"), QStringLiteral("deep hole peck"));
        QVERIFY(t->item(rowOf(d, "G83"), 1)->font().bold());
        // The table lists codes in their short form only, so the stored spelling has no row of its
        // own.
        QCOMPARE(rowOf(d, "G083"), -1);

        // Added: a code of its own; one that is no G or M code is refused.
        prompts.textAnswers = {QStringLiteral("m101"), QStringLiteral("pallet change"),
                               QStringLiteral("X5")};
        // The first call uses two answers, the code and its text, and turns "m101" into M101. The
        // second gets X5 and refuses it before asking for a text.
        d.addCode();
        d.addCode();
        QCOMPARE(prompts.errors, QStringList{"X5 is no G or M code."});
        QCOMPARE(textOf(d, "M101"), QStringLiteral("pallet change"));
        // Edited: a built-in code gets the machine's own text.
        t->selectRow(rowOf(d, "M8"));
        prompts.textAnswers = {QStringLiteral("flood coolant on")};
        click(d, "EditCodeButton");
        QVERIFY(t->item(rowOf(d, "M8"), 1)->font().bold());
        // Removed: the built-in text shows again.
        t->selectRow(rowOf(d, "G83"));
        // Only the machine's own text is removed. The row stays because G83 also has a built-in
        // text.
        click(d, "RemoveCodeButton");
        QCOMPARE(textOf(d, "G83"), QStringLiteral("peck drilling cycle"));

        d.accept();
        const TapeCodeHelp help = TapeCodeHelp::forMachine(*settings, "Mill");
        QCOMPARE(help.describe("G83"), QStringLiteral("G83 peck drilling cycle"));
        QCOMPARE(help.describe("M8"), QStringLiteral("M8 flood coolant on"));
        QCOMPARE(help.describe("M101"), QStringLiteral("M101 pallet change"));
        // Only the machine's own texts are stored.
        QCOMPARE(settings->ListSection(TapeCodeHelp::sectionOf("Mill")).size(), 2);
    }

private:
    // Checks that the button is enabled because click() on a disabled one does nothing. A failed
    // check leaves only this helper, so the calling test runs on but is still marked as failed.
    static void click(MachinesDialog& d, const char* button) {
        QPushButton* b = d.findChild<QPushButton*>(QLatin1String(button));
        QVERIFY2(b && b->isEnabled(), button);
        b->click();
    }
    // Null if there is no line edit of that name; the callers use the result unchecked, so the key
    // must match the dialog's object names.
    static QLineEdit* field(MachinesDialog& d, const QString& key) {
        return d.findChild<QLineEdit*>(QStringLiteral("field-") + key);
    }
    // Compares the first column exactly, including case, and gives -1 for a code not listed. Look
    // the row up again after a change, as rows may have moved.
    static int rowOf(MachinesDialog& d, const QString& code) {
        for (int r = 0; r < d.codeTable()->rowCount(); ++r)
            if (d.codeTable()->item(r, 0)->text() == code)
                return r;
        return -1;
    }
    // A code without a row gives an empty string, the same as a row with an empty text.
    static QString textOf(MachinesDialog& d, const QString& code) {
        const int r = rowOf(d, code);
        return r < 0 ? QString() : d.codeTable()->item(r, 1)->text();
    }

    // Declared before the store so that it is destroyed after it: the directory holding the
    // settings file outlives the store using it.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<SettingsStore> settings;
    ScriptedPrompts prompts;
};

QTEST_MAIN(tst_MachinesDialog)
#include "tst_MachinesDialog.moc"
