/*
 * Runs the transfer window and the profiles dialog against a pseudo-terminal pair, with the test
 * playing the machine at the far end. A profile naming the near port is saved before the window or
 * dialog under test is built, because that is where they get their port and line settings. What
 * crosses the line is then compared byte for byte with what was sent, written to disk, shown in
 * the line test or opened in the editor. Transfers run alongside the event loop, so their results
 * are waited for with the QTRY macros or a signal spy.
 */
#include "settings/SettingsStore.h"
#include "support/FarControl.h"
#include "support/MainWindowFixture.h"
#include "support/PtyPair.h"
#include "transfer/ProfileFields.h"
#include "transfer/TransferProfileStore.h"
#include "transfer/ui/ProfilesDialog.h"
#include "transfer/ui/TransferWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <poll.h>
#include <thread>

namespace {

// Gives the tests one common profile. The folder stays empty for those that only send or test the
// line, and a receiving test passes the place where its files should land.
TransferProfile millOn(const QString& port, const QString& folder = {}) {
    TransferProfile p;
    p.name = QStringLiteral("Mill");
    p.port = port;
    p.baud = 115200;
    p.flow = TransferProfile::Flow::XonXoff;
    p.endOfBlock = TransferProfile::EndOfBlock::Lf;
    p.idleTimeoutS = 1;
    p.folder = folder;
    return p;
}

} // namespace

// Each test has its own settings, in a temporary folder or inside a MainWindowFixture, so a
// profile saved by one is not seen by the next.
class tst_TransferWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sendsTheDocumentAndShowsTheLog();
    void aReceiveStoppedKeepsWhatCame();
    void profilesAreEditedWithEverySettingInView();
    void testTheLineMarksWhatIsNotTape();
    void theWindowOpensWhatWasReceived();
};

void tst_TransferWindow::initTestCase() {
    // A skip in initTestCase skips the whole class, so without a working pair no test gets as far
    // as opening a port.
    if (!PtyPair().ready())
        QSKIP("socat is not installed (scripts/setup installs it)");
}

void tst_TransferWindow::sendsTheDocumentAndShowsTheLog() {
    PtyPair pair;
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath("settings.reg"));
    TransferProfileStore(settings).save(millOn(pair.near()));
    TransferWindow window(settings);
    // The text goes in with CR LF line ends and without percent signs. The profile's Lf setting
    // and the tape framing account for the difference in the bytes expected below.
    window.prepareSend(TransferWindow::Mode::Send, "O1\r\nG0X1\r\nM30\r\n", "part.tap",
                       TapeMachine{});
    window.show();
    const int far = pair.openFar();
    QByteArray got;
    // The far end is read on its own thread while this one runs the window's event loop. The
    // thread fills got by reference, so got may be read only after the join.
    std::thread reader([&] { got = readFar(far, 1500); });
    // The spy has to exist before the click, or the first runningChanged would be missed. The
    // second one is taken as the end of the transfer.
    QSignalSpy running(&window, &TransferWindow::runningChanged);
    QTest::mouseClick(window.findChild<QPushButton*>("StartButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(running.count(), 2, 5000);
    reader.join();
    ::close(far);
    // Counted with their line feeds these are 2+3+5+4+2 = 16 bytes. The log's 3 blocks are O1,
    // G0X1 and M30, so the percent lines are not counted as blocks.
    QCOMPARE(got, QByteArray("%\nO1\nG0X1\nM30\n%\n"));
    QTRY_VERIFY2(window.findChild<QLabel*>("TransferStatus")->text().startsWith("Sent 16 bytes"),
                 qPrintable(window.findChild<QLabel*>("TransferStatus")->text()));
    const QString log = window.findChild<QPlainTextEdit*>("TransferLog")->toPlainText();
    QVERIFY2(log.contains("16 bytes, 3 blocks"), qPrintable(log));
}

void tst_TransferWindow::aReceiveStoppedKeepsWhatCame() {
    PtyPair pair;
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath("settings.reg"));
    // Nothing here creates the folder "in", so the receive has to make it before it can write the
    // file.
    TransferProfile p = millOn(pair.near(), dir.filePath("in"));
    p.idleTimeoutS = 0; // only the end trigger or a Stop ends it
    TransferProfileStore(settings).save(p);
    TransferWindow window(settings);
    window.prepareReceive();
    QSignalSpy received(&window, &TransferWindow::received);
    window.start();
    const int far = pair.openFar();
    (void)::write(far, "%\nO3000\nG1X5\n", 13);
    // Stop is pressed only once the 13 bytes (2+6+5) have been counted, otherwise it could come
    // before they arrive and there would be less to keep.
    QTRY_VERIFY(window.findChild<QLabel*>("TransferStatus")->text().contains("13 bytes"));
    QTest::mouseClick(window.findChild<QPushButton*>("StopButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, 5000);
    ::close(far);
    // The signal's first argument is the list of files written, and here it must hold just one.
    const QStringList paths = received.first().first().toStringList();
    // The name comes from the O3000 line in the data, and "-incomplete" marks a program stopped
    // before its closing percent sign.
    QCOMPARE(paths, QStringList{dir.filePath("in/O3000-incomplete.tap")});
    QFile f(paths.first());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("%\nO3000\nG1X5\n"));
}

void tst_TransferWindow::profilesAreEditedWithEverySettingInView() {
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath("settings.reg"));
    ProfilesDialog dialog(settings);
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>("NewProfileButton"), Qt::LeftButton);
    // The new profile is in the store as soon as the button is clicked, under a made-up name and
    // before any Save.
    QCOMPARE(TransferProfileStore::names(settings), QStringList{"Machine 1"});
    // Every setting has its field, all of them shown at once.
    for (const ProfileFields::Field& f : ProfileFields::fields()) {
        // Fields are looked up by the setting's key, so a setting added to ProfileFields without
        // an edit in the dialog fails here.
        QLineEdit* edit = dialog.field(QLatin1String(f.key));
        QVERIFY(edit);
        QVERIFY(edit->isVisibleTo(&dialog));
    }
    dialog.findChild<QLineEdit*>("field-name")->setText("Lathe 2");
    dialog.field("baud")->setText("4800");
    dialog.field("parity")->setText("even");
    dialog.field("data-bits")->setText("7");
    QTest::mouseClick(dialog.findChild<QPushButton*>("SaveProfileButton"), Qt::LeftButton);
    // Saving under a changed name renames the profile: "Machine 1" is gone and no second entry
    // stands beside it.
    QCOMPARE(TransferProfileStore::names(settings), QStringList{"Lathe 2"});
    // The lookup ignores case, as "lathe 2" finds the profile saved as "Lathe 2".
    const auto kept = TransferProfileStore::load(settings, "lathe 2");
    QCOMPARE(kept->baud, 4800);
    QCOMPARE(kept->dataBits, 7);
    QCOMPARE(kept->parity, TransferProfile::Parity::Even);
    // A value a setting does not take is told, and nothing is kept.
    dialog.field("stop-bits")->setText("3");
    QTest::mouseClick(dialog.findChild<QPushButton*>("SaveProfileButton"), Qt::LeftButton);
    // The message names the key of the refused setting. The stored profile is read again
    // afterwards to show that its stop bits are still One.
    QVERIFY(dialog.findChild<QLabel*>("ProfileMessage")->text().contains("stop-bits"));
    QCOMPARE(TransferProfileStore::load(settings, "Lathe 2")->stopBits,
             TransferProfile::StopBits::One);
}

void tst_TransferWindow::testTheLineMarksWhatIsNotTape() {
    PtyPair pair;
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath("settings.reg"));
    TransferProfileStore(settings).save(millOn(pair.near()));
    ProfilesDialog dialog(settings);
    const int far = pair.openFar();
    // The machine answers as a wrong baud rate makes it seem to: bytes beyond the tape's set.
    std::thread machine([&] {
        const QByteArray probe = readFar(far, 300);
        // Two bytes with the high bit set are put into the first seven of the probe: "(LIN", e5
        // 80, "E T". That makes the 9 bytes of the hex line expected below, 2 of them not tape
        // characters.
        const QByteArray garbled = probe.left(4) + "\xe5\x80" + probe.mid(4, 3);
        (void)::write(far, garbled.constData(), garbled.size());
    });
    // testLine has to get its answer while it runs, so the machine thread is started before it and
    // joined after it.
    dialog.testLine(1200);
    machine.join();
    ::close(far);
    const QString shown = dialog.findChild<QTextEdit*>("LineTestView")->toPlainText();
    QVERIFY2(shown.contains("(LINE TEST"), qPrintable(shown));
    QVERIFY2(shown.contains("28 4c 49 4e e5 80 45 20 54"), qPrintable(shown));
    QVERIFY2(shown.contains("2 of 9 bytes are not tape characters"), qPrintable(shown));
}

void tst_TransferWindow::theWindowOpensWhatWasReceived() {
    PtyPair pair;
    MainWindowFixture fixture;
    // The profile goes into the fixture's settings before start(), so the main window finds it
    // when the transfer window is opened from the menu.
    TransferProfileStore(*fixture.settings).save(millOn(pair.near(), fixture.path("in")));
    TMainForm& form = fixture.start();
    QMenu* menu = form.findChild<QMenu*>("Transfer1");
    QVERIFY(menu);
    QAction* receive = form.findChild<QAction*>("mmReceiveTape");
    // The action must exist and also sit in the Transfer menu, since an action outside it could
    // still be triggered from here.
    QVERIFY(receive && menu->actions().contains(receive));
    receive->trigger();
    auto* window = form.findChild<TransferWindow*>("TransferWindow");
    QVERIFY(window && window->isVisible());
    window->start();
    const int far = pair.openFar();
    (void)::write(far, "%\nO4000(PLATE)\nG0X1\nM30\n%\n", 26);
    // The file is opened in the editor only after the receive has ended, so the active document is
    // polled for up to five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(
        fixture.docs().active() && fixture.docs().active()->path().endsWith("O4000.tap"), 5000);
    ::close(far);
    // The editor's text ends at the closing percent sign, without the line feed that was sent
    // after it.
    QCOMPARE(fixture.docs().active()->editor()->bytes(),
             QByteArrayView("%\nO4000(PLATE)\nG0X1\nM30\n%"));
}

QTEST_MAIN(tst_TransferWindow)
#include "tst_TransferWindow.moc"
