#include "support/MainWindowFixture.h"

#include "associated/ui/AssociatedPage.h"
#include "associated/ui/AssociatedTreeModel.h"
#include "explorer/ui/ExplorerPage.h"
#include "explorer/ui/ShellTreeModel.h"
#include "platform/OwnFileTypes.h"
#include "shell/ui/MainActions.h"
#include "support/SourceTree.h"
#include "views/ui/PathElideDelegate.h"

#include <QDir>
#include <QFile>
#include <QTreeView>

// Launching from the side lists in the main window: a file of our own types opens in a tab
// of this window, as on the home platform where the types are registered to this program;
// anything else goes to the desktop.
class tst_LaunchFromLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // The definitions shipped beside a program that is not installed, as the build
        // tree holds them, read before the MIME database is first used.
        QVERIFY(QDir().mkpath(m_program.path(QStringLiteral("mime/packages"))));
        QVERIFY(QFile::copy(sourceFile(QStringLiteral("packaging/pelmar-editor-mime.xml")),
                            m_program.path(QStringLiteral("mime/packages/pelmar-editor.xml"))));
        QVERIFY(!OwnFileTypes::readDefinitionsBeside(m_program.root()).isEmpty());
    }
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    // A double click on the row, then Enter on it, as the user does.
    void explorer_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("here");
        QTest::newRow("program") << "BRKT100.src" << true;
        QTest::newRow("tape") << "BRKT100.tap" << true;
        QTest::newRow("list") << "BRKT100.lst" << true;
        QTest::newRow("plain text") << "readme.txt" << false;
    }
    void explorer() {
        QFETCH(QString, name);
        QFETCH(bool, here);
        const QString path = f->write(QStringLiteral("jobs/") + name, "N10 G01 X1.\r\n");
        TMainForm& w = f->start();
        ExplorerPage* explorer = w.explorerPage();
        explorer->setPlaces({{QStringLiteral("Jobs"), f->path(QStringLiteral("jobs")), {}}});
        QTreeView* tree = explorer->tree();
        ShellTreeModel* model = explorer->model();
        const QModelIndex place = model->index(0, 0, model->desktop());
        tree->expand(place);
        QModelIndex item;
        QVERIFY(QTest::qWaitFor([&] {
            for (int r = 0; r < model->rowCount(place); ++r)
                if (model->index(r, 0, place).data().toString() == name)
                    item = model->index(r, 0, place);
            return item.isValid();
        }));
        w.actions().action(Command::PelmarStuff)->trigger();
        w.sidePanel()->setCurrentWidget(explorer);
        tree->scrollTo(item);
        const QPoint at = tree->visualRect(item).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        QCOMPARE(item.data(Qt::ToolTipRole).toString(), QDir::toNativeSeparators(path));
        QVERIFY(qobject_cast<PathElideDelegate*>(tree->itemDelegate()));
        if (here) {
            QCOMPARE(f->docs().count(), 1);
            QCOMPARE(f->active()->path(), path);
            QCOMPARE(f->shell.opened, QStringList());
        } else {
            QCOMPARE(f->docs().count(), 0);
            QCOMPARE(f->shell.opened, QStringList{path});
        }
        // Enter does the same; a document open already comes to the front, once.
        tree->setFocus();
        tree->setCurrentIndex(item);
        QTest::keyClick(tree, Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(f->docs().count(), here ? 1 : 0);
        QCOMPARE(f->shell.opened.size(), here ? 0 : 2);
    }

    void associatedList() {
        const QString tools = f->write(QStringLiteral("TOOLS.use"), "TOOL1\r\n");
        const QString list = f->write(QStringLiteral("part.lst"), "LIST\r\n");
        const QString part = f->write(QStringLiteral("part.src"), "USE(TOOLS)\r\n");
        TMainForm& w = f->start({part});
        AssociatedPage* page = w.associatedPage();
        w.actions().action(Command::PelmarStuff)->trigger();
        w.AssButClick();
        page->AssoFiles();
        QTreeView* view = page->fileList();
        const AssociatedTreeModel& model = page->model();
        auto rowOf = [&](const QString& text) {
            for (int g = 0; g < model.rowCount(); ++g)
                for (int r = 0; r < model.rowCount(model.index(g, 0)); ++r) {
                    const QModelIndex i = model.index(r, 0, model.index(g, 0));
                    if (i.data().toString() == text)
                        return i;
                }
            return QModelIndex();
        };
        for (const QString& file : {tools, list}) {
            const QModelIndex row = rowOf(file);
            QVERIFY2(row.isValid(), qPrintable(file));
            view->expand(row.parent());
            view->scrollTo(row);
            const QPoint at = view->visualRect(row).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
            QApplication::processEvents();
            QCOMPARE(f->active()->path(), file);
        }
        // The whole path is the row's tooltip; the list cuts its middle, not its end.
        QCOMPARE(rowOf(list).data(Qt::ToolTipRole).toString(), list);
        QVERIFY(qobject_cast<PathElideDelegate*>(view->itemDelegate()));
        QCOMPARE(f->docs().count(), 3);
        QCOMPARE(f->shell.opened, QStringList());
    }

private:
    TempTree m_program;
    std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(tst_LaunchFromLists)
#include "tst_LaunchFromLists.moc"
