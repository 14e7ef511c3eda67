/*
 * Builds the panel around the drawing and keeps its parts showing one and the same run. A plot
 * comes in through setPlot, which hands it to the view, both list models and the summary; clear
 * empties the same parts again. Clicks go the other way: a move in the drawing or a row in a list
 * ends in requestLine, which adds the tape's path and emits lineRequested, so the page itself
 * moves no caret.
 */
#include "tape/ui/BackplotPage.h"

#include "tape/ui/BackplotView.h"
#include "tape/ui/RunListModel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// An axis without a range gives "X -"; one running from 0 to 25 gives "X 0.000 .. 25.000".
QString rangeText(const char* axis, const TapeRun::Range& r) {
    if (!r.set)
        return QStringLiteral("%1 -").arg(QLatin1String(axis));
    return QStringLiteral("%1 %2 .. %3")
        .arg(QLatin1String(axis))
        .arg(r.min, 0, 'f', 3)
        .arg(r.max, 0, 'f', 3);
}

} // namespace

BackplotPage::BackplotPage(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    auto* group = new QButtonGroup(this);
    // The button's id in the group is its PlotView value, which lets the idClicked handler below
    // cast the id straight back to a view.
    for (int v = 0; v < PlotProjection::ViewCount; ++v) {
        auto* b = new QToolButton(this);
        b->setText(PlotProjection::name(PlotView(v)));
        b->setObjectName(QStringLiteral("view") + PlotProjection::name(PlotView(v)));
        b->setCheckable(true);
        b->setToolTip(QStringLiteral("Show the moves in the %1 view").arg(b->text()));
        group->addButton(b, v);
        buttons->addWidget(b);
        m_viewButtons[std::size_t(v)] = b;
    }
    // Checking a button in code does not emit idClicked, so the view is not told of it. The
    // drawing has to start in this same first view.
    m_viewButtons[0]->setChecked(true);
    auto* fit = new QToolButton(this);
    fit->setObjectName(QStringLiteral("fitButton"));
    fit->setText(QStringLiteral("Fit"));
    fit->setToolTip(QStringLiteral("Show the whole part"));
    m_fit = fit;
    buttons->addWidget(fit);
    buttons->addStretch(1);
    m_machine = new QComboBox(this);
    m_machine->setObjectName(QStringLiteral("backplotMachine"));
    m_machine->setToolTip(QStringLiteral("The machine the tape is read for"));
    m_machine->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    buttons->addWidget(new QLabel(QStringLiteral("Machine:"), this));
    buttons->addWidget(m_machine);
    // activated follows the user's choice only, so filling the box in setMachines sends no
    // machineChosen. Entry 0 is the "none" text and goes out as an empty name.
    connect(m_machine, &QComboBox::activated, this, [this](int index) {
        emit machineChosen(index <= 0 ? QString() : m_machine->itemText(index));
    });
    setMachines({}, {});
    column->addLayout(buttons);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->setChildrenCollapsible(false);
    m_view = new BackplotView(split);
    m_view->setObjectName(QStringLiteral("backplotView"));
    auto* info = new QWidget(split);
    auto* infoColumn = new QVBoxLayout(info);
    infoColumn->setContentsMargins(0, 0, 0, 0);
    m_summary = new QLabel(info);
    m_summary->setObjectName(QStringLiteral("backplotSummary"));
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_summary->setWordWrap(true);
    infoColumn->addWidget(m_summary);
    m_lists = new QTabWidget(info);
    m_tools = new QListView(m_lists);
    m_tools->setObjectName(QStringLiteral("backplotTools"));
    m_diagnostics = new QListView(m_lists);
    m_diagnostics->setObjectName(QStringLiteral("backplotDiagnostics"));
    m_toolModel = new RunListModel(RunListModel::Rows::Tools, this);
    m_diagnosticModel = new RunListModel(RunListModel::Rows::Diagnostics, this);
    for (QListView* list : {m_tools, m_diagnostics}) {
        list->setUniformItemSizes(true);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    m_tools->setModel(m_toolModel);
    m_diagnostics->setModel(m_diagnosticModel);
    m_lists->addTab(m_tools, QStringLiteral("Tools"));
    m_lists->addTab(m_diagnostics, QStringLiteral("Diagnostics"));
    infoColumn->addWidget(m_lists, 1);
    // This order gives the drawing index 0 and the information index 1, which the stretch factors
    // rely on.
    split->addWidget(m_view);
    split->addWidget(info);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    column->addWidget(split, 1);

    connect(group, &QButtonGroup::idClicked, this,
            [this](int id) { m_view->setView(PlotView(id)); });
    connect(fit, &QToolButton::clicked, m_view, &BackplotView::fit);
    connect(m_view, &BackplotView::lineClicked, this,
            [this](int line) { requestLine(line, false); });
    for (QListView* list : {m_tools, m_diagnostics}) {
        const auto go = [this](const QModelIndex& index) {
            requestLine(index.data(RunListModel::LineRole).toInt(), true);
        };
        connect(list, &QListView::clicked, this, go);
        // clicked serves the mouse; activated adds the keyboard's Enter key.
        connect(list, &QListView::activated, this, go);
    }
    // Comes last because it writes to the view, both models, the summary and the tab titles, which
    // all have to exist by then.
    clear(QStringLiteral("No tape"));
}

// The plot must not be null, as it is read at once; clear is the way to show none. The diagnostics
// count goes to tab 1, so the order in which the constructor adds the tabs matters.
void BackplotPage::setPlot(std::shared_ptr<const TapePlot> plot, bool sameTape) {
    m_plot = plot;
    // A first picture is shown while the whole plot is still being built.
    m_building = !plot->complete;
    m_view->setMessage(m_building ? QStringLiteral("Building...") : QString());
    m_view->setPlot(plot, sameTape);
    m_toolModel->setPlot(plot);
    m_diagnosticModel->setPlot(plot);
    m_summary->setText(summaryText(plot->run));
    m_lists->setTabText(1, QStringLiteral("Diagnostics (%1)").arg(plot->run.diagnostics.size()));
}

void BackplotPage::clear(const QString& message) {
    m_plot = nullptr;
    m_view->setPlot(nullptr, false);
    m_view->setMessage(message);
    m_toolModel->setPlot(nullptr);
    m_diagnosticModel->setPlot(nullptr);
    m_summary->setText(QString());
    m_lists->setTabText(1, QStringLiteral("Diagnostics"));
}

// With a plot the message lies over the old drawing and goes away when building ends. Without one,
// the end of building leaves the present text, such as "No tape", standing.
void BackplotPage::setBuilding(bool building) {
    m_building = building;
    if (m_plot)
        m_view->setMessage(building ? QStringLiteral("Building...") : QString());
    else if (building)
        m_view->setMessage(QStringLiteral("Building..."));
}

// Passing -1 makes the view highlight nothing and draw the whole path as done. The choice rests on
// the plot held at this moment and setPlot does not repeat it, so the line has to be sent again
// after a change between the document's own text and a separate tape.
void BackplotPage::setCaretLine(int line) {
    // The lines of a tape beside a program are not the document's.
    m_view->setCaretLine(m_plot && !m_plot->tapePath.isEmpty() ? -1 : line);
}

void BackplotPage::requestLine(int line, bool wholeLine) {
    Q_EMIT lineRequested(line, m_plot ? m_plot->tapePath : QString(), wholeLine);
}

// Rounds to whole seconds before splitting, so 59.6 becomes "1:00" and not "0:60". Minutes get two
// digits only after an hour: 65 gives "1:05" and 3725 gives "1:02:05". A negative time counts as
// zero.
QString BackplotPage::clockText(double seconds) {
    const qint64 s = qint64(std::llround(std::max(0.0, seconds)));
    const QString mmss = QStringLiteral("%1:%2")
                             .arg(s / 60 % 60, s >= 3600 ? 2 : 1, 10, QLatin1Char('0'))
                             .arg(s % 60, 2, 10, QLatin1Char('0'));
    return s >= 3600 ? QStringLiteral("%1:%2").arg(s / 3600).arg(mmss) : mmss;
}

void BackplotPage::setMachines(const QStringList& names, const QString& current) {
    // Clearing and refilling change the current index several times; listeners on machineBox() are
    // not to hear of these steps.
    QSignalBlocker block(m_machine);
    m_machine->clear();
    m_machine->addItem(QStringLiteral("(none: a common mill)"));
    m_machine->addItems(names);
    // The match ignores case. A name that is not in the list gives -1, which the next line turns
    // into the first entry.
    const int index = current.isEmpty() ? -1 : m_machine->findText(current, Qt::MatchFixedString);
    m_machine->setCurrentIndex(std::max(0, index));
}

QString BackplotPage::summaryText(const TapeRun& run) {
    QStringList lines;
    lines << rangeText("X", run.x) << rangeText("Y", run.y) << rangeText("Z", run.z);
    lines << QStringLiteral("Cycle time %1").arg(clockText(run.seconds));
    lines
        << QStringLiteral("%1 moves, %2 tool changes").arg(run.moves.size()).arg(run.tools.size());
    if (run.inch)
        lines << QStringLiteral("Inch program, shown in mm");
    return lines.join(QLatin1Char('\n'));
}
