#include "views/ui/ToolBarArea.h"

#include "shell/ui/MainActions.h"
#include "views/ui/BandLayout.h"
#include "views/ui/CalcEdit.h"
#include "views/ui/ToolIcons.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

ToolBarArea::ToolBarArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CoolBar1"));
    auto* row = new BandLayout(this);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(4);

    FileToolBar = addBand(QStringLiteral("File "), 326, "FileToolBar");
    NewBut = addButton(FileToolBar, "NewBut", QStringLiteral("New"),
                       QStringLiteral("New|Create a new file."), QStringLiteral("new"));
    OpenBut = addButton(FileToolBar, "OpenBut", QStringLiteral("Open"),
                        QStringLiteral("Open|Open an existing file."), QStringLiteral("open"));
    CloseBut = addButton(FileToolBar, "CloseBut", QStringLiteral("Close"),
                         QStringLiteral("Close|Close the current file."), QStringLiteral("close"));
    CloseAllBut =
        addButton(FileToolBar, "CloseAllBut", QStringLiteral("CloseAll"),
                  QStringLiteral("Close All|Close all open files."), QStringLiteral("closeall"));
    SaveBut = addButton(FileToolBar, "SaveBut", QStringLiteral("Save"),
                        QStringLiteral("Save|Save the current file."), QStringLiteral("save"));
    SaveAsBut = addButton(FileToolBar, "SaveAsBut", QStringLiteral("Save as"),
                          QStringLiteral("Save As|Save the current file under a new name."),
                          QStringLiteral("saveas"));
    SaveAllBut =
        addButton(FileToolBar, "SaveAllBut", QStringLiteral("SaveAll"),
                  QStringLiteral("Save All|Save all open files."), QStringLiteral("saveall"));
    PrintBut = addButton(FileToolBar, "PrintBut", QStringLiteral("Print"),
                         QStringLiteral("Print|Print file."), QStringLiteral("print"));
    PrintSetupBut =
        addButton(FileToolBar, "PrintSetupBut", QStringLiteral("PrintSetup"),
                  QStringLiteral("Printer Setup|Printer Setup."), QStringLiteral("printsetup"));
    ExitBut = addButton(FileToolBar, "ExitBut", QStringLiteral("Exit"),
                        QStringLiteral("Exit|Exit Pelmar Editor."), QStringLiteral("exit"));

    EditToolBar = addBand(QStringLiteral("Edit "), 145, "EditToolBar");
    CutBut = addButton(EditToolBar, "CutBut", QStringLiteral("Cut"),
                       QStringLiteral("Cut|Cut (Remove) selected text"), QStringLiteral("cut"));
    CopyBut = addButton(EditToolBar, "CopyBut", QStringLiteral("Copy"),
                        QStringLiteral("Copy|Copy selected text to the clipboard"),
                        QStringLiteral("copy"));
    PasteBut =
        addButton(EditToolBar, "PasteBut", QStringLiteral("Paste"),
                  QStringLiteral("Paste|Paste text from the clipboard"), QStringLiteral("paste"));
    UndoBut = addButton(EditToolBar, "UndoBut", QStringLiteral("Undo"),
                        QStringLiteral("Undo|Undo last."), QStringLiteral("undo"));
    SelectAllBut = addButton(EditToolBar, "SelectAllBut", QStringLiteral("Select All"),
                             QStringLiteral("Select All|Select All text in the file."),
                             QStringLiteral("selectall"));
    calculator = new CalcEdit(EditToolBar);
    calculator->setObjectName(QStringLiteral("RxCalcEdit1"));
    MainActions::setHint(calculator, QStringLiteral("Calculator|Click or press ALT + DOWN."));
    EditToolBar->addWidget(calculator);

    SearchToolBar = addBand(QStringLiteral("Search"), 72, "SearchToolBar");
    FindBut = addButton(SearchToolBar, "FindBut", QStringLiteral("Find"),
                        QStringLiteral("Find|Find."), QStringLiteral("find"));
    FindAgainBut = addButton(SearchToolBar, "FindAgainBut", QStringLiteral("Find Again"),
                             QStringLiteral("Find Again|Find Again."), QStringLiteral("findagain"));
    ReplaceBut = addButton(SearchToolBar, "ReplaceBut", QStringLiteral("Replace"),
                           QStringLiteral("Replace|Replace"), QStringLiteral("replace"));

    ViewToolBar = addBand(QStringLiteral("View"), 59, "ViewToolBar");
    ToolButton4 = addButton(ViewToolBar, "ToolButton4", QStringLiteral("Pelmar Explorer"),
                            QStringLiteral("Pelmar Explorer|Show/Hide Pelmar Explorer."),
                            QStringLiteral("explorer"));
    ToolButton5 =
        addButton(ViewToolBar, "ToolButton5", QStringLiteral("SearchList"),
                  QStringLiteral("Search|Show/Hide Search List."), QStringLiteral("searchlist"));
    ToolButton2 = addButton(ViewToolBar, "ToolButton2", QStringLiteral("Find Files"),
                            QStringLiteral("Find in files|Show/Hide find in files."),
                            QStringLiteral("findfiles"));
    AssBut = addButton(ViewToolBar, "AssBut", QStringLiteral("Associated"),
                       QStringLiteral("Show Associated files|Show List of all Associated files."),
                       QStringLiteral("associated"));
    StatusBut = addButton(ViewToolBar, "StatusBut", QStringLiteral("Status Bar"),
                          QStringLiteral("Status Bar|Status Bar."), QStringLiteral("statusbar"));
    MultiLineBut = addButton(ViewToolBar, "MultiLineBut", QStringLiteral("Stack Tabs"),
                             QStringLiteral("Stack Tabs|Stack Tabs."), QStringLiteral("stacktabs"));
    OptionBut =
        addButton(ViewToolBar, "OptionBut", QStringLiteral("Options"),
                  QStringLiteral("Options|Display Options Window"), QStringLiteral("options"));

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Text1 = PopupMenu2->addAction(QStringLiteral("Text"));
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setCheckable(true);
    setCaptionsShown(false);
}

QToolBar* ToolBarArea::addBand(const QString& caption, int width, const char* name) {
    auto* band = new QWidget(this);
    band->setObjectName(QString::fromLatin1(name) + QStringLiteral("Band"));
    auto* l = new QHBoxLayout(band);
    l->setContentsMargins(2, 0, 2, 0);
    l->setSpacing(2);
    auto* label = new QLabel(caption, band);
    QFont f = label->font();
    f.setPointSize(8);
    f.setBold(true);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(pal);
    l->addWidget(label);
    auto* bar = new QToolBar(band);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    bar->setStyleSheet(QStringLiteral("QToolBar { border: 0px; padding: 2px; }"));
    l->addWidget(bar);
    band->setMinimumWidth(width);
    band->setMinimumHeight(27);
    band->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout()->addWidget(band);
    m_captionsLabels.append(label);
    m_bands.append(band);
    return bar;
}

QAction* ToolBarArea::addButton(QToolBar* bar, const char* name, const QString& caption,
                                const QString& hint, const QString& icon) {
    QAction* a = bar->addAction(ToolIcons::icon(icon), caption);
    a->setObjectName(QString::fromLatin1(name));
    MainActions::setHint(a, hint);
    if (QWidget* w = bar->widgetForAction(a))
        w->setObjectName(QString::fromLatin1(name) + QStringLiteral("Button"));
    return a;
}

QList<QToolBar*> ToolBarArea::toolBars() const {
    return {FileToolBar, EditToolBar, SearchToolBar, ViewToolBar};
}

void ToolBarArea::setCaptionsShown(bool on) {
    m_captions = on;
    const int buttonHeight = on ? 28 : 23;
    const int barHeight = on ? 42 : 27;
    for (QToolBar* bar : toolBars()) {
        bar->setToolButtonStyle(on ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        for (QAction* a : bar->actions()) {
            if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a))) {
                b->setMinimumSize(23, buttonHeight);
                if (!on)
                    b->setFixedSize(23, buttonHeight);
                else {
                    b->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
                    b->setMinimumHeight(buttonHeight);
                }
            }
        }
        bar->setFixedHeight(barHeight);
    }
    QFont f = calculator->font();
    f.setPointSize(on ? 10 : 8);
    calculator->setFont(f);
}

int ToolBarArea::toolBarHeight() const {
    return FileToolBar->height();
}

void ToolBarArea::contextMenuEvent(QContextMenuEvent* e) {
    PopupMenu2->popup(e->globalPos());
    e->accept();
}
