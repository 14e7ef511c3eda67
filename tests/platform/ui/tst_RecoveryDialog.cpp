/*
 * Checks the dialog that offers documents for recovery: the text of its rows, the wording for each
 * state, and the answers that come back through QtPrompts. The first two need no event loop, as
 * they only read labels and a text function. For the answers, a timer set before the blocking call
 * clicks the buttons while the dialog is open. Rows and answers share the order of the offers.
 */
#include "platform/ui/QtPrompts.h"
#include "platform/ui/RecoveryDialog.h"

#include <QtTest>
#include <QtWidgets>

namespace {

using Answer = Prompts::RecoveryAnswer;
using OnDisk = Prompts::RecoveryOffer::OnDisk;

// One offer for each of three states, in a fixed order that the row numbers in the tests rely on.
// A missing file is covered by the detail test instead.
QList<Prompts::RecoveryOffer> threeOffers() {
    const QDateTime when = QDateTime::currentDateTimeUtc();
    return {{QStringLiteral("/w/a.src"), when, OnDisk::Unchanged},
            {QStringLiteral("/w/b.src"), when, OnDisk::Changed},
            {QStringLiteral("untitled2"), when, OnDisk::NewDocument}};
}

} // namespace

class tst_RecoveryDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachRowShowsItsDocumentAndState() {
        RecoveryDialog d(threeOffers());
        QCOMPARE(d.windowTitle(), QStringLiteral("Pelmar Editor: Recover Documents"));
        // Row names count from 0, so document1 belongs to the second offer, /w/b.src.
        const auto* b = d.findChild<QLabel*>(QStringLiteral("document1"));
        QVERIFY(b);
        QVERIFY(b->text().contains(QLatin1String("/w/b.src")));
        QVERIFY(b->text().contains(QLatin1String("has changed")));
        QVERIFY(d.findChild<QLabel*>(QStringLiteral("document2"))
                    ->text()
                    .contains(QLatin1String("never saved")));
    }

    void detailTellsEveryState_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("words");
        // The phrases tell the states apart: "has changed" does not occur within "has not
        // changed".
        QTest::newRow("unchanged") << int(OnDisk::Unchanged) << QStringLiteral("has not changed");
        QTest::newRow("changed") << int(OnDisk::Changed) << QStringLiteral("has changed");
        QTest::newRow("missing") << int(OnDisk::Missing) << QStringLiteral("no longer exists");
        QTest::newRow("new") << int(OnDisk::NewDocument) << QStringLiteral("never saved");
    }
    void detailTellsEveryState() {
        QFETCH(int, state);
        QFETCH(QString, words);
        // Built in local time, handed over as UTC and expected in local time again, so the test
        // holds in any time zone and shows that the text converts it.
        const QDateTime when(QDate(2026, 3, 4), QTime(5, 6));
        const QString detail =
            RecoveryDialog::detailText({QStringLiteral("/w/a.src"), when.toUTC(), OnDisk(state)});
        QVERIFY2(detail.contains(words), qPrintable(detail));
        QVERIFY2(detail.contains(QLocale().toString(when, QLocale::ShortFormat)),
                 qPrintable(detail));
    }

    // Every offer starts as Recover; a row may be switched; the buttons for all choose every
    // row at once; a dialog closed without OK decides nothing.
    void answersFollowTheChoices_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::newRow("OK as offered")
            << QStringLiteral("ok")
            << QList<Answer>{Answer::Recover, Answer::Recover, Answer::Recover};
        QTest::newRow("one row switched")
            << QStringLiteral("discard1")
            << QList<Answer>{Answer::Recover, Answer::Discard, Answer::Recover};
        QTest::newRow("Recover All after a row was switched")
            << QStringLiteral("RecoverAll")
            << QList<Answer>{Answer::Recover, Answer::Recover, Answer::Recover};
        QTest::newRow("Discard All")
            << QStringLiteral("DiscardAll")
            << QList<Answer>{Answer::Discard, Answer::Discard, Answer::Discard};
        QTest::newRow("closed") << QStringLiteral("close")
                                << QList<Answer>{Answer::Later, Answer::Later, Answer::Later};
    }
    void answersFollowTheChoices() {
        QFETCH(QString, how);
        QFETCH(QList<Answer>, answers);
        QWidget parent;
        parent.show();
        QtPrompts prompts;
        prompts.setParentWidget(&parent);
        // Fires once chooseRecovery() has entered its event loop. Set after that call, it would
        // come too late, because the call returns only when the dialog is closed.
        QTimer::singleShot(0, [how] {
            auto* d = qobject_cast<RecoveryDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            auto click = [d](const char* name) {
                auto* b = d->findChild<QAbstractButton*>(QLatin1String(name));
                QVERIFY(b);
                QTest::mouseClick(b, Qt::LeftButton);
            };
            // Closes before any row is touched; every answer must then be Later, though the rows
            // start as Recover.
            if (how == QLatin1String("close")) {
                d->reject();
                return;
            }
            // Moves row 0 away from its starting choice first. The expected Recover in that row
            // then shows that a later click really changed it back.
            click("discard0");
            if (how == QLatin1String("ok")) {
                click("recover0");
                click("OkButton");
            } else if (how == QLatin1String("discard1")) {
                click("recover0");
                click("discard1");
                click("OkButton");
            } else {
                // The value of how is also the object name of the button. No click on OK follows,
                // so this button has to end the dialog by itself.
                click(qPrintable(how));
            }
        });
        QCOMPARE(prompts.chooseRecovery(threeOffers()), answers);
    }
};

QTEST_MAIN(tst_RecoveryDialog)
#include "tst_RecoveryDialog.moc"
