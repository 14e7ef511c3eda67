/*
 * Checks which paths QtShellOpen passes on to the desktop, by catching file URLs before any
 * program is started. The handler is in place only around the three calls.
 */
#include "platform/ui/QtShellOpen.h"

#include "platform/HostPaths.h"

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Records what would reach the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    // QDesktopServices calls this by its name as text, so it must remain a slot named open.
    void open(const QUrl& url) { urls << url; }
};

class tst_QtShellOpen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyPathsThatNameSomethingReachTheDesktop() {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("tools.USE")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        const HostPaths paths;
        QtShellOpen shell(&paths);
        // The leading $ must be gone from the path that arrives.
        shell.open(QStringLiteral("$") + dir.filePath(QStringLiteral("tools.USE")));
        shell.open(dir.filePath(QStringLiteral("missing.use")));
        // Differs from the existing file in case only, and must not be opened in its place.
        shell.open(dir.filePath(QStringLiteral("TOOLS.use")));
        // Done before the checks, because a failed one returns at once and would leave the handler
        // set for a catcher that is going away.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(catcher.urls.size(), 1);
        QCOMPARE(catcher.urls.first().toLocalFile(), dir.filePath(QStringLiteral("tools.USE")));
    }
};

QTEST_MAIN(tst_QtShellOpen)
#include "tst_QtShellOpen.moc"
