// The Find Files page in the real main window against `pelmar find` on the same search, in
// the same run: Start to "Finished." on the page, start to exit for the command line. See
// bench/README-find.md (bench/findpage_vs_cli.sh makes the folders and runs this).
//
// usage: bench_findpage FOLDER [TEXT [MASK [RUNS]]]

#include "BenchWindow.h"
#include "findfiles/ui/FindFilesPage.h"
#include "findfiles/ui/FoundListModel.h"
#include "shell/ui/MainPas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: bench_findpage FOLDER [TEXT [MASK [RUNS]]]\n");
        return 2;
    }
    const QString folder = args.at(0);
    const QString text = args.value(1, QStringLiteral("plunge mill"));
    const QString mask = args.value(2, QStringLiteral("*.src"));
    const int runs = args.value(3, QStringLiteral("5")).toInt();
    const QString cli = QCoreApplication::applicationDirPath() + QStringLiteral("/../pelmar");

    // The window as the program builds it, over a settings file of its own.
    QTemporaryDir dir;
    bench::Window bench(dir.path());
    TMainForm& window = bench.start();
    FindFilesPage* page = window.findFilesPage();
    window.sidePanel()->setCurrentWidget(page);
    QCoreApplication::processEvents();
    page->startFolder()->setEditText(folder);
    page->findText()->setEditText(text);
    page->fileType()->setText(mask);
    page->findChild<QCheckBox*>(QStringLiteral("CheckBxSub"))->setChecked(true);
    auto* status = page->findChild<QLabel*>(QStringLiteral("Label4"));

    std::vector<double> pageTimes, cliTimes;
    int listed = 0;
    for (int run = 0; run < runs; ++run) {
        QEventLoop loop;
        const auto done = QObject::connect(&page->finder(), &TRspFind::OnCompleted, &loop,
                                           &QEventLoop::quit, Qt::QueuedConnection);
        QElapsedTimer t;
        t.start();
        page->BitBtn2Click();
        loop.exec();
        // The page's own completion handler has run; the list shows its last batch.
        QCoreApplication::processEvents();
        pageTimes.push_back(t.nsecsElapsed() / 1e9);
        QObject::disconnect(done);
        if (status->text() != QLatin1String("Finished."))
            std::fprintf(stderr, "page did not finish: %s\n", qPrintable(status->text()));
        listed = page->resultModel()->rowCount() - 1;

        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        t.restart();
        p.start(cli, {QStringLiteral("find"), QStringLiteral("--subdirs"), folder, mask, text});
        p.waitForFinished(-1);
        cliTimes.push_back(t.nsecsElapsed() / 1e9);
    }
    const double pm = median(pageTimes), cm = median(cliTimes);
    std::printf("%d results, %d runs: page %.3f s, pelmar find %.3f s, page / command line = "
                "%.2f (target <= 1.5)\n",
                listed, runs, pm, cm, cm > 0 ? pm / cm : 0.0);
    return 0;
}
