/*
 * Builds the table that ties the main window's lasting state to a settings store. Plain values are
 * registered as a key with a getter and a setter, while widget and action properties go through
 * the binder's own bind calls. Registering only describes the values; the getters and setters run
 * later, when the store needs them. The order of the calls is part of the stored layout, so a new
 * entry in the middle shifts the ones after it.
 */
#include "shell/ui/MainSettingsTable.h"

#include "associated/ui/AssociatedPage.h"
#include "documents/ui/DocumentCommands.h"
#include "documents/ui/PageControl.h"
#include "documents/ui/StatusPanels.h"
#include "findfiles/ui/FindFilesPage.h"
#include "platform/ui/ColorForm.h"
#include "searchlist/ui/SearchPage.h"
#include "shell/ui/MainActions.h"
#include "shell/ui/WindowStateBinder.h"
#include "views/ui/ToolBarArea.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeView>

// The callbacks outlive this call, so they hold pointers, copied function objects or references to
// the caller's own variables, not the address of t. The struct may therefore be a temporary, but
// the documents object, the widgets and the referenced flags must live as long as the binder can
// still load or save.
void bindMainSettings(WindowStateBinder& b, const MainSettingsTargets& t) {
    DocumentCommands* d = &t.documents;
    MainActions& a = t.actions;
    // Colours whose default is a system colour are stored in that form.
    ColorForm::setBackground(t.searchPage->detailsList(), ColorForm::system(ColorForm::Menu));
    ColorForm::setForeground(t.searchPage->chooser(), ColorForm::system(ColorForm::WindowText));

    // In the order of the table, which is the order of the values in the section.
    b.store().addText(
        QStringLiteral("OpenDialog1.InitialDir"), [d] { return d->openInitialDir; },
        [d](const QString& v) { d->openInitialDir = v; });
    b.store().addText(
        QStringLiteral("SaveDialog1.InitialDir"), [d] { return d->saveInitialDir; },
        [d](const QString& v) { d->saveInitialDir = v; });
    b.store().addInt(
        QStringLiteral("OpenDialog1.FilterIndex"), [d] { return d->openFilterIndex; },
        [d](int v) { d->openFilterIndex = v; });
    // The dialog's file name is its full path.
    b.store().addText(
        QStringLiteral("OpenDialog1.FileName"),
        [d] {
            // With folder /docs and name a.txt this yields /docs/a.txt. The setter puts that full
            // path back into openFileName, and filePath returns an absolute name unchanged, so
            // repeated saves don't prefix the folder twice. If either part is empty, the name goes
            // out as it is.
            if (d->openFileName.isEmpty() || d->openInitialDir.isEmpty())
                return d->openFileName;
            return QDir(d->openInitialDir).filePath(d->openFileName);
        },
        [d](const QString& v) { d->openFileName = v; });
    b.bindChecked(a.menuItem(Command::PelmarStuff));
    b.bindChecked(a.menuItem(Command::ToolBar));
    b.bindVisible(t.coolBar);
    b.store().addBool(
        QStringLiteral("TipOfTheDay1.ShowOnStart"), [&tips = t.tipsOnStart] { return tips; },
        [&tips = t.tipsOnStart](bool v) { tips = v; });
    b.store().addInt(QStringLiteral("PelmarPage.Width"), t.sidePanelWidth, t.setSidePanelWidth);
    b.bindVisible(t.statusBar, QStringLiteral("StatusBar.Visible"));
    b.bindChecked(a.menuItem(Command::StatusBar));
    b.store().addBool(
        QStringLiteral("DanHint1.HintActive"), [&on = t.balloonHints] { return on; },
        [&on = t.balloonHints](bool v) { on = v; });
    // Names and enum values are matched by position through the casts: index 2 stands for
    // hdDownRight. Reordering BalloonDirection or this list alone would change what a stored name
    // means.
    b.store().addEnum(
        QStringLiteral("DanHint1.HintDirection"),
        {QStringLiteral("hdUpRight"), QStringLiteral("hdUpLeft"), QStringLiteral("hdDownRight"),
         QStringLiteral("hdDownLeft")},
        [&dir = t.balloonDirection] { return static_cast<int>(dir); },
        [&dir = t.balloonDirection](int v) { dir = static_cast<BalloonDirection>(v); });
    b.bindChecked(t.associatedPage->refreshAction(), QStringLiteral("Refresh1.Checked"));
    b.bindVisible(t.sidePanel);
    // Items come before text because filling an empty combo box selects its first entry, which
    // would replace text set earlier.
    b.bindItems(t.findFilesPage->findText(), QStringLiteral("FindTxt.Items"));
    b.bindText(t.findFilesPage->findText(), QStringLiteral("FindTxt.Text"));
    b.bindItems(t.findFilesPage->startFolder(), QStringLiteral("ComboDir.Items"));
    b.bindText(t.findFilesPage->startFolder(), QStringLiteral("ComboDir.Text"));
    b.bindText(t.findFilesPage->fileType(), QStringLiteral("MaskEdit1.Text"));
    b.bindChecked(a.menuItem(Command::StackTabs));
    // The page is stored by object name, not index, so moving tabs does not matter but renaming a
    // page object loses the stored choice. An unknown name matches nothing and leaves the current
    // page in front. The getter dereferences front(), which must not return null.
    b.store().addReference(
        QStringLiteral("PelmarPage.ActivePage"),
        [front = t.frontPage] { return front()->objectName(); },
        [tabs = t.sidePanel, show = t.showPageQuietly](const QString& name) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->objectName().compare(name, Qt::CaseInsensitive) == 0)
                    show(tabs->widget(i));
        });
    b.store().addBool(
        QStringLiteral("PageControl1.MultiLine"), [p = t.pages] { return p->multiLine(); },
        [p = t.pages](bool v) { p->setMultiLine(v); });
    b.bindColor(t.searchPage->chooser(), QStringLiteral("ComboBox1.Color"));
    b.bindFont(t.searchPage->chooser(), QStringLiteral("ComboBox1.Font"));
    b.bindColor(t.searchPage->resultsView(), QStringLiteral("TreeView1.Color"));
    b.bindFont(t.searchPage->resultsView(), QStringLiteral("TreeView1.Font"));
    b.bindColor(t.searchPage->detailsList(), QStringLiteral("DetailsList.Color"));
    b.bindFont(t.searchPage->detailsList(), QStringLiteral("DetailsList.Font"));
    // The panel is found by object name at any depth; without a match no colour entry is
    // registered.
    if (auto* panel = t.findFilesPage->findChild<QWidget*>(QStringLiteral("Panel4")))
        b.bindColor(panel, QStringLiteral("Panel4.Color"));
    b.bindChecked(t.associatedPage->autoUpdateAction(), QStringLiteral("AutoUpdate1.Checked"));
    AssociatedPage* assoc = t.associatedPage;
    b.store().addInt(
        QStringLiteral("AssTab.ImageIndex"), [assoc] { return assoc->tabImageIndex(); },
        [assoc](int v) { assoc->setTabImageIndex(v); });
}
