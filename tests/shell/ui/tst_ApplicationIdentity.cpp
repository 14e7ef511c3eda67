#include "shell/ui/ApplicationIdentity.h"

#include <QtTest>
#include <qpa/qplatformwindow.h>

namespace {

/// The platform's own rule for the title a window shows on the desktop.
struct DesktopTitle : QPlatformWindow {
    using QPlatformWindow::formatWindowTitle;
};

} // namespace

// The program's identity as the desktop sees it; no window title gets anything appended.
class tst_ApplicationIdentity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { applyApplicationIdentity(); }

    void nameDesktopEntryAndIcon() {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Pelmar Editor"));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("pelmar-editor"));
        QVERIFY(!QGuiApplication::windowIcon().isNull());
    }

    void windowTitlesReadAsGiven_data() {
        QTest::addColumn<QString>("title");
        QTest::newRow("main window") << QStringLiteral("Pelmar Editor :/jobs/part1.src");
        QTest::newRow("save question") << QStringLiteral("Confirm");
        QTest::newRow("open dialog") << QStringLiteral("Pelmar Editor:                Open Files");
        QTest::newRow("tips") << QStringLiteral("Pelmar Editor Quick Tips.");
        QTest::newRow("rename") << QStringLiteral("Rename");
    }
    void windowTitlesReadAsGiven() {
        QFETCH(QString, title);
        QCOMPARE(DesktopTitle::formatWindowTitle(title, QStringLiteral(" \u2014 ")), title);
    }
};

QTEST_MAIN(tst_ApplicationIdentity)
#include "tst_ApplicationIdentity.moc"
