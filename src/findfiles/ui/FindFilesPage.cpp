/*
 * Runs a text search from a panel of inputs and shows the matching files in a list that grows
 * while the search goes on. Starting copies the inputs into the finder, RspFind1, whose signals
 * come back through this thread's event loop. Results gather in m_pending, and a short timer moves
 * them to the list's model in batches. The end of a walk, a stop and a pause flush that batch
 * before writing their own status, since the flush writes to the same label. The inputs are
 * disabled during a search, so handlers can read them as the values it started with.
 */
#include "findfiles/ui/FindFilesPage.h"

#include "findfiles/FindHistory.h"
#include "findfiles/FinderWalk.h"
#include "findfiles/ui/BusyAnimation.h"
#include "findfiles/ui/ColorPanel.h"
#include "findfiles/ui/FileTypeValidator.h"
#include "findfiles/ui/FoundListModel.h"
#include "platform/NativeFile.h"
#include "platform/Prompts.h"
#include "platform/ShellOpen.h"
#include "platform/ui/AppServices.h"
#include "platform/ui/ColorForm.h"
#include "platform/ui/FontForm.h"
#include "views/ui/SideListIcons.h"
#include "views/ui/TreePrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QComboBox* makeHistoryBox(const QString& name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert); // the history is kept by the page
    box->setDuplicatesEnabled(false);
    box->setMaxCount(FindHistory::MaxItems);
    // Completion from the history heeds letter case: what the user typed is what is searched.
    if (QCompleter* completer = box->completer())
        completer->setCaseSensitivity(Qt::CaseSensitive);
    return box;
}

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a dialog, an auto-default button takes over Enter while it has the focus; turned off,
    // Enter stays with the one button made the default.
    b->setAutoDefault(false);
    return b;
}

} // namespace

FindFilesPage::FindFilesPage(AppServices& services, std::function<QString(QChar)> driveRoot,
                             QWidget* parent)
    : QWidget(parent), m_services(services), m_driveRoot(std::move(driveRoot)),
      m_foundIcon(SideListIcons::icon(3)) {
    setObjectName(QStringLiteral("FileSearch"));
    RspFind1.setObjectName(QStringLiteral("RspFind1"));
    RspFind1.setDriveRoot(m_driveRoot);
    buildControls();
    // Single shot, and RspFind1FileFound starts it only when it is idle: a steady stream of
    // results cannot keep putting the display off, and the first result of a batch waits about 40
    // ms.
    m_showTimer.setSingleShot(true);
    m_showTimer.setInterval(40);
    connect(&m_showTimer, &QTimer::timeout, this, &FindFilesPage::showPendingResults);
    // OnChangeDirectory is left out here because BitBtn2Click connects or disconnects it for each
    // search.
    connect(&RspFind1, &TRspFind::OnFileFound, this, &FindFilesPage::RspFind1FileFound);
    connect(&RspFind1, &TRspFind::OnCompleted, this, &FindFilesPage::RspFind1Completed);
}

FindFilesPage::~FindFilesPage() {
    // The finder is a member and outlives this body, so it is cut off first: no result may reach
    // the page while its parts are being destroyed.
    RspFind1.disconnect(this);
    // Items still pending have not been handed to the model, so nothing else would free them.
    qDeleteAll(m_pending);
}

// Moves the gathered results into the list and brings the labels up to date. Runs from the timer,
// and directly wherever the list must be complete at once; a timeout still outstanding is then
// cancelled. With nothing pending it changes nothing.
void FindFilesPage::showPendingResults() {
    m_showTimer.stop();
    if (m_labelsPending) {
        // As the last result of the batch set them.
        m_labelsPending = false;
        Label3->setText(QString::number(m_matchCount) + QStringLiteral(" : matches Found"));
        Label4->setText(FindStart::entryPath(m_lastDirectory, RspFind1.FileMask()));
    }
    if (m_pending.isEmpty())
        return;
    // One call inserts the whole batch as one block of rows, and the model takes ownership of the
    // items; the list is then only emptied, not deleted.
    m_model->invisibleRootItem()->appendRows(m_pending);
    m_pending.clear();
}

void FindFilesPage::buildControls() {
    Panel4 = new ColorPanel(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));

    FindTxt = makeHistoryBox(QStringLiteral("FindTxt"), Panel4);
    FindTxt->setEditText(QStringLiteral("Plunge Mill"));
    ComboDir = makeHistoryBox(QStringLiteral("ComboDir"), Panel4);
    ComboDir->setEditText(defaultStartFolder(m_driveRoot));
    ComboDir->setStatusTip(
        QStringLiteral("Select directory, enter the letter for entire drive ( C )"));
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("..."), Panel4);
    BitBtn1->setFixedWidth(BitBtn1->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);

    MaskEdit1 = new QLineEdit(Panel4);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setValidator(new FileTypeValidator(MaskEdit1)); // "*." and up to three
    // Five characters, the "*." and three more, so the initial "*.src" just fits.
    MaskEdit1->setMaxLength(FileTypeValidator::MaxLength);
    MaskEdit1->setText(QStringLiteral("*.src"));
    // Wide enough for its five characters however narrow the panel is.
    MaskEdit1->setFixedWidth(MaskEdit1->fontMetrics().horizontalAdvance(QStringLiteral("*.WWW")) +
                             16);
    CheckBxSub = new QCheckBox(QStringLiteral("Include subdirectories."), Panel4);
    CheckBxSub->setObjectName(QStringLiteral("CheckBxSub"));

    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("Start"), Panel4);
    BitBtn2->setDefault(true);
    StopBtn = makeButton(QStringLiteral("StopBtn"), QStringLiteral("Stop"), Panel4);
    StopBtn->setEnabled(false);
    PCbtn = makeButton(QStringLiteral("PCbtn"), QStringLiteral("Pause"), Panel4);
    PCbtn->setVisible(false);
    Animate1 = new BusyAnimation(Panel4);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    Animate1->setVisible(false);
    for (QWidget* w : {static_cast<QWidget*>(PCbtn), static_cast<QWidget*>(Animate1)}) {
        QSizePolicy keep = w->sizePolicy();
        keep.setRetainSizeWhenHidden(true); // the panel does not jump when they show
        w->setSizePolicy(keep);
    }

    auto* grid = new QGridLayout(Panel4);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(FindTxt, 0, 0, 1, 3);
    grid->addWidget(ComboDir, 1, 0, 1, 2);
    grid->addWidget(BitBtn1, 1, 2);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(MaskEdit1);
    typeRow->addWidget(CheckBxSub, 1);
    grid->addLayout(typeRow, 2, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn2);
    buttons->addWidget(StopBtn);
    buttons->addWidget(PCbtn);
    buttons->addStretch(1);
    buttons->addWidget(Animate1);
    grid->addLayout(buttons, 3, 0, 1, 3);
    // Only the first column grows, so extra width goes to the text and folder boxes while the
    // "..." button keeps its size.
    grid->setColumnStretch(0, 1);

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4 = new QLabel(QStringLiteral("Results"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    // Texts that change with every result must not lay the page out again each time.
    for (QLabel* l : {Label3, Label4})
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    m_model = new FoundListModel(this);
    FoundList = new QListView(this);
    FoundList->setObjectName(QStringLiteral("FoundList"));
    FoundList->setModel(m_model);
    FoundList->setUniformItemSizes(true); // tens of thousands of rows stay smooth
    FoundList->setIconSize(QSize(16, 16));
    // Double click is not among the edit triggers, because it opens the file; a click on a row
    // already selected, or the edit key, starts editing.
    FoundList->setEditTriggers(QAbstractItemView::SelectedClicked |
                               QAbstractItemView::EditKeyPressed);
    FoundList->setDragEnabled(true);
    // Rows can be dragged out of the list, but nothing can be dropped into it.
    FoundList->setDragDropMode(QAbstractItemView::DragOnly);
    FoundList->setContextMenuPolicy(Qt::CustomContextMenu);
    FindFilesPOP = new QMenu(this);
    FindFilesPOP->setObjectName(QStringLiteral("FindFilesPOP"));
    QAction* print2 = FindFilesPOP->addAction(QStringLiteral("Print"));
    print2->setObjectName(QStringLiteral("Print2"));

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(2);
    page->addWidget(Panel4);
    page->addWidget(Label3);
    page->addWidget(Label4);
    page->addWidget(FoundList, 1);

    connect(BitBtn2, &QPushButton::clicked, this, &FindFilesPage::BitBtn2Click);
    connect(StopBtn, &QPushButton::clicked, this, &FindFilesPage::StopBtnClick);
    connect(PCbtn, &QPushButton::clicked, this, &FindFilesPage::PCbtnClick);
    connect(BitBtn1, &QPushButton::clicked, this, &FindFilesPage::BitBtn1Click);
    connect(FoundList, &QListView::doubleClicked, this, &FindFilesPage::FoundListDblClick);
    connect(FoundList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The position arrives in the viewport's coordinates, not the list's own, so the viewport
        // has to map it.
        FindFilesPOP->popup(FoundList->viewport()->mapToGlobal(at));
    });
    connect(print2, &QAction::triggered, this, &FindFilesPage::Print2Click);
    // Start is the page's default button: Enter in any of the inputs starts a search.
    auto pressStart = [this] {
        if (BitBtn2->isEnabled())
            BitBtn2->click();
    };
    connect(FindTxt->lineEdit(), &QLineEdit::returnPressed, this, pressStart);
    connect(ComboDir->lineEdit(), &QLineEdit::returnPressed, this, pressStart);
    connect(MaskEdit1, &QLineEdit::returnPressed, this, pressStart);
}

// The folder offered at first start. Elsewhere than on Windows it is offered only if it exists
// behind the drive mapping: with C mapped to /srv/c, a folder /srv/c/Windows counts too, as
// hostPathOf accepts a single entry differing in letter case. The result is still the drive form,
// not the host path; failing that, it is the home folder.
QString FindFilesPage::defaultStartFolder(const std::function<QString(QChar)>& driveRoot) {
    const QString windows = QStringLiteral("C:\\windows");
#ifdef Q_OS_WIN
    return windows;
#else
    const QString host = FinderWalk::hostPathOf(windows, driveRoot);
    return !host.isEmpty() && NativeFile::isFolder(host) ? windows : QDir::homePath();
#endif
}

void FindFilesPage::setSearching(bool searching) {
    BitBtn2->setEnabled(!searching);
    FindTxt->setEnabled(!searching);
    ComboDir->setEnabled(!searching);
    MaskEdit1->setEnabled(!searching);
    CheckBxSub->setEnabled(!searching);
    BitBtn1->setEnabled(!searching);
    StopBtn->setEnabled(searching);
}

// Rebuilds the box from the updated history. When FindHistory::add returns false the box is left
// untouched.
void FindFilesPage::addToHistory(QComboBox* box) {
    const QString text = box->currentText();
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    if (!FindHistory::add(items, text))
        return;
    // Clearing and refilling would otherwise send change signals for texts the user never chose.
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(items);
    // Refilling replaces the edit text, so what was typed is put back; BitBtn2Click reads it again
    // afterwards.
    box->setEditText(text);
}

void FindFilesPage::BitBtn2Click() {
    // Tested before anything changes: start would refuse the same text without a walk, and with no
    // OnCompleted to follow the page would stay in its searching state.
    if (!TRspFind::acceptsText(FindTxt->currentText())) {
        m_services.prompts.notice(
            QStringLiteral("The text to find must be shorter than 32767 bytes."));
        return;
    }
    Animate1->setVisible(true);
    Animate1->start();
    PCbtn->setVisible(true);
    setSearching(true);
    // Leftovers of an earlier search are dropped, so that a late flush cannot overwrite
    // "Working..." or add old rows to the cleared list.
    m_labelsPending = false;
    qDeleteAll(m_pending);
    m_pending.clear();
    Label3->clear();
    Label4->setText(QStringLiteral("Working..."));
    // Folders set for the previous search must not carry over into this one.
    RspFind1.setDirectories({});
    m_model->clear();
    m_start = FindStart(ComboDir->currentText());
    m_start.applyTo(RspFind1);
    RspFind1.setFileMask(MaskEdit1->text());
    RspFind1.setContainingText(FindTxt->currentText());
    addToHistory(FindTxt);
    addToHistory(ComboDir);
    // Only a search without subfolders heeds the folder reports (the box stays as it is while
    // the search runs); unheard, the finder lists and tests ahead across folders.
    if (CheckBxSub->isChecked())
        disconnect(&RspFind1, &TRspFind::OnChangeDirectory, this,
                   &FindFilesPage::RspFind1ChangeDirectory);
    else
        connect(&RspFind1, &TRspFind::OnChangeDirectory, this,
                &FindFilesPage::RspFind1ChangeDirectory, Qt::UniqueConnection);
    // start copies the settings and notes once whether OnChangeDirectory is connected, so both
    // must be settled before this call.
    RspFind1.start();
    Q_EMIT findTextChosen(FindTxt->currentText());
}

// Ends a search without subfolders at the first folder report outside the start. Nothing is lost
// by that: the matches of a folder are reported before its first subfolder, and the worker waits
// for this handler before it lists the reported folder.
void FindFilesPage::RspFind1ChangeDirectory(const QString& directory) {
    if (!CheckBxSub->isChecked() && m_start.leavesStart(directory)) {
        RspFind1.stop();
        // A stopped walk emits no OnCompleted, so the closing steps are called by hand.
        RspFind1Completed();
    }
}

void FindFilesPage::RspFind1FileFound(const QString& directory, const FoundFileInfo& info) {
    ++m_matchCount;
    m_pending.append(
        FoundListModel::entry(m_foundIcon, FindStart::entryPath(directory, info.name)));
    // The labels change with the list, at most once a batch: the page repaints once for many
    // results.
    m_lastDirectory = directory;
    m_labelsPending = true;
    if (!m_showTimer.isActive())
        m_showTimer.start();
}

// Closes a search that ran to its end, or that RspFind1ChangeDirectory cut short. The flush comes
// first because it shows the match count, which is then reset for the next search.
void FindFilesPage::RspFind1Completed() {
    showPendingResults();
    m_matchCount = 0;
    Label4->setText(QStringLiteral("Finished."));
    setSearching(false);
    PCbtn->setVisible(false);
    // An empty row marks the end of the results; a search ended with the Stop button gets none.
    auto* end = new QStandardItem(QString());
    // The list sizes all rows like its last one: the end entry keeps the rows' height.
    if (m_model->rowCount() > 0)
        end->setSizeHint(FoundList->sizeHintForIndex(m_model->index(0, 0)));
    m_model->appendRow(end);
    Animate1->setVisible(false);
    Animate1->stop();
}

void FindFilesPage::StopBtnClick() {
    RspFind1.stop();
    showPendingResults();
    m_matchCount = 0;
    Label4->setText(QStringLiteral("Search Stopped."));
    setSearching(false);
    PCbtn->setVisible(false);
    // A stop may come during a pause, when the caption reads "Cont.."; PCbtnClick goes by the
    // caption, so the next search must find "Pause" there.
    PCbtn->setText(QStringLiteral("Pause"));
    Animate1->setVisible(false);
    Animate1->stop();
}

// The caption is the page's record of the state: "Pause" means running, anything else paused.
void FindFilesPage::PCbtnClick() {
    if (PCbtn->text() == QLatin1String("Pause")) {
        RspFind1.pause();
        // Results already received are shown at once; the finder delivers no more until resume.
        showPendingResults();
        PCbtn->setText(QStringLiteral("Cont.."));
        Label4->setText(QStringLiteral("Paused"));
        Animate1->stop();
    } else {
        RspFind1.resume();
        PCbtn->setText(QStringLiteral("Pause"));
        Animate1->start();
    }
}

// Puts the chosen folder into the box in the form a search start takes. A path starting with "/"
// is a host folder and stays as it is. Others get backslashes, and anything under four characters
// shrinks to its letter: "C:/" becomes "C:\" and then "C", while "C:/a" becomes "C:\a" and is
// kept. A cancelled choice leaves the box alone.
void FindFilesPage::BitBtn1Click() {
    const std::optional<QString> chosen =
        m_services.prompts.chooseFolder(QStringLiteral("Select Directory to Search."),
                                        QStringLiteral("Start Search:"), ComboDir->currentText());
    if (!chosen)
        return;
    QString path = *chosen;
    if (!path.startsWith(QLatin1Char('/'))) {
        path.replace(QLatin1Char('/'), QLatin1Char('\\'));
        if (path.size() < 4)
            path = path.left(1); // a drive root: its letter
    }
    ComboDir->setEditText(path);
}

void FindFilesPage::FoundListDblClick() {
    showPendingResults();
    const QModelIndexList selected = FoundList->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    const QString text = FoundListModel::pathAt(selected.first());
    // The empty row at the end of the results has nothing to open.
    if (text.isEmpty())
        return;
    // Drive paths are launched where the drive table puts them on this host.
    const QString host = FinderWalk::hostPathOf(text, m_driveRoot);
    // Without a host path for it, the text goes to the shell as it stands in the list.
    m_services.shell.open(host.isEmpty() ? text : host);
}

void FindFilesPage::Print2Click() {
    // Results still waiting for the timer belong in the printout too.
    showPendingResults();
    QVector<TreePrintNode> nodes;
    for (int row = 0; row < m_model->rowCount(); ++row)
        nodes.append(TreePrintNode{m_model->item(row)->text(), 0});
    printTree(m_services.printers, m_services.prompts,
              QStringLiteral("Search results for the word ") + FindTxt->currentText(), nodes);
}

// Read back from the list widget itself, where applyListLook puts it; listColour does the same.
StoredFont FindFilesPage::listFont() const {
    return FontForm::of(FoundList);
}

qint32 FindFilesPage::listColour() const {
    return ColorForm::background(FoundList);
}

void FindFilesPage::applyListLook(const StoredFont& font, qint32 colour) {
    FontForm::apply(FoundList, font);
    ColorForm::setBackground(FoundList, colour);
}
