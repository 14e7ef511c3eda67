/*
 * Checks that RenumberDialog turns a RenumberChoice into boxes and back without loss, and that its
 * boxes enable one another correctly. The dialog is never shown: the tests set the boxes directly
 * and read the result through choice().
 */
#include "platform/ui/RenumberDialog.h"

#include <QtTest>
#include <QtWidgets>

// Needed for the choice column of the table below.
Q_DECLARE_METATYPE(Prompts::RenumberChoice)

// The dialog opens on the last choice and gives back what its boxes say.
class tst_RenumberDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void givesBackTheChoiceItOpenedOn_data() {
        QTest::addColumn<Prompts::RenumberChoice>("choice");
        using C = Prompts::RenumberChoice;
        QTest::newRow("as at first") << C{};
        // The values are given by position: after the fourth, the flags are for comments, empty
        // lines, assignments and programs. The rows below set one of them at a time, so two boxes
        // wired the wrong way round would show.
        QTest::newRow("every field set") << C{100, 5, 4, false, true, true, true, true};
        QTest::newRow("each line kind on its own, comments")
            << C{10, 10, 0, false, true, false, false, false};
        QTest::newRow("empty") << C{10, 10, 0, false, false, true, false, false};
        QTest::newRow("assignments") << C{10, 10, 0, false, false, false, true, false};
        QTest::newRow("programs") << C{10, 10, 0, false, false, false, false, true};
        QTest::newRow("only numbered") << C{1, 1, 9, true, false, false, false, false};
    }
    void givesBackTheChoiceItOpenedOn() {
        QFETCH(Prompts::RenumberChoice, choice);
        const RenumberDialog d(choice);
        QCOMPARE(d.choice(), choice);
    }

    // Only the numbered blocks are numbered: the other lines' boxes do not count then.
    void theLinesToNumberFollowOnlyNumbered() {
        RenumberDialog d(Prompts::RenumberChoice{});
        auto* comments = d.findChild<QCheckBox*>(QStringLiteral("RenumberComments"));
        QVERIFY(comments);
        QVERIFY(comments->isEnabled());
        // Tried in both directions, because a box that stayed disabled after unchecking would
        // leave the user unable to choose it.
        d.onlyNumberedBox()->setChecked(true);
        QVERIFY(!comments->isEnabled());
        d.onlyNumberedBox()->setChecked(false);
        QVERIFY(comments->isEnabled());
        comments->setChecked(true);
        d.findChild<QCheckBox*>(QStringLiteral("RenumberPrograms"))->setChecked(true);
        // Starts from the defaults, so the comparison also shows that switching the first box on
        // and off left nothing behind.
        Prompts::RenumberChoice expected;
        expected.numberComments = expected.numberPrograms = true;
        QCOMPARE(d.choice(), expected);
    }
};

QTEST_MAIN(tst_RenumberDialog)
#include "tst_RenumberDialog.moc"
