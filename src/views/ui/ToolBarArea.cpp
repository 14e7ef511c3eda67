/*
 * Lays out the bands of tool bars and keeps button, bar and calculator sizes in step with whether
 * captions are shown. The constructor builds the bands through addBand, puts the calculator in the
 * Edit bar and ends with setCaptionsShown, which walks all bars. Buttons come later through
 * addButton, which runs setCaptionsShown again so that a new button gets the current size.
 */
#include "views/ui/ToolBarArea.h"

#include "platform/ui/Hint.h"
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
    EditToolBar = addBand(QStringLiteral("Edit "), 145, "EditToolBar");
    calculator = new CalcEdit(EditToolBar);
    calculator->setObjectName(QStringLiteral("RxCalcEdit1"));
    setHint(calculator, QStringLiteral("Calculator|Click or press ALT + DOWN."));
    // This action stands for the calculator in the bar; addButton inserts in front of it.
    m_calculatorItem = EditToolBar->addWidget(calculator);
    SearchToolBar = addBand(QStringLiteral("Search"), 72, "SearchToolBar");
    NcToolBar = addBand(QStringLiteral("NC"), 59, "NcToolBar");
    ViewToolBar = addBand(QStringLiteral("View"), 59, "ViewToolBar");

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // Must come last: it touches every bar and the calculator.
    setCaptionsShown(false);
}

// Needs the area's layout in place, since it adds the band there. The name serves twice:
// "NcToolBar" names the bar and "NcToolBarBand" the widget around it.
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

QToolBar* ToolBarArea::bar(Band band) const {
    switch (band) {
    case Band::File:
        return FileToolBar;
    case Band::Edit:
        return EditToolBar;
    case Band::Search:
        return SearchToolBar;
    case Band::Nc:
        return NcToolBar;
    case Band::View:
        return ViewToolBar;
    }
    return FileToolBar;
}

QAction* ToolBarArea::addButton(Band band, const char* name, const QString& caption,
                                const QString& hint, ToolIcon icon) {
    QToolBar* b = bar(band);
    auto* a = new QAction(ToolIcons::icon(icon), caption, b);
    // A null position appends the action. Only after this does the bar have a button for it, which
    // is why the naming below comes later.
    b->insertAction(band == Band::Edit ? m_calculatorItem : nullptr, a);
    a->setObjectName(QString::fromLatin1(name));
    setHint(a, hint);
    if (QWidget* w = b->widgetForAction(a))
        w->setObjectName(QString::fromLatin1(name) + QStringLiteral("Button"));
    setCaptionsShown(m_captions);
    return a;
}

QList<QToolBar*> ToolBarArea::toolBars() const {
    return {FileToolBar, EditToolBar, SearchToolBar, NcToolBar, ViewToolBar};
}

void ToolBarArea::setCaptionsShown(bool on) {
    m_captions = on;
    const int buttonHeight = on ? 28 : 23;
    const int barHeight = on ? 42 : 27;
    for (QToolBar* bar : toolBars()) {
        bar->setToolButtonStyle(on ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        for (QAction* a : bar->actions()) {
            // The cast passes over actions whose widget is not a tool button.
            if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a))) {
                b->setMinimumSize(23, buttonHeight);
                if (!on)
                    b->setFixedSize(23, buttonHeight);
                else {
                    // Lifts the fixed size left from the icon-only state, or the text would be cut
                    // to 23 pixels.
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

// setCaptionsShown gives all bars one height, 42 or 27, so the File bar can answer for them.
int ToolBarArea::toolBarHeight() const {
    return FileToolBar->height();
}

// popup returns at once, and accepting the event keeps it from going on to the parent widget.
void ToolBarArea::contextMenuEvent(QContextMenuEvent* e) {
    PopupMenu2->popup(e->globalPos());
    e->accept();
}
