/*
 * Builds a three-page dialog and moves values both ways between its controls and the rest of the
 * program. A showing starts with FormShow, which copies current looks and switches into the
 * controls, and OK1Click later carries the collected choices out and closes. The link to the main
 * window is m_main, filled by attach; a part left null there has its step skipped. Check box and
 * radio handlers hang on user clicks, not on state changes, so code that sets a box and wants the
 * effect calls the handler itself. Values are kept through two stores: the entries registered by
 * addStoredSettings, and what OK1Click writes to the settings.
 */
#include "options/ui/OptionsPas.h"

#include "documents/LastSession.h"
#include "documents/RecentFiles.h"
#include "documents/ui/EditorLook.h"
#include "documents/ui/StatusPanels.h"
#include "options/ui/SearchItemsPage.h"
#include "platform/ui/ColorButton.h"
#include "platform/ui/ColorForm.h"
#include "platform/ui/FontBox.h"
#include "platform/ui/FontButton.h"
#include "platform/ui/FontForm.h"
#include "platform/ui/Hint.h"
#include "platform/ui/HintService.h"
#include "searchlist/SearchItemStore.h"
#include "searchlist/ui/SearchPage.h"
#include "settings/SettingsStore.h"
#include "settings/WindowStateStore.h"
#include "views/ui/LayoutCommands.h"
#include "views/ui/ToolBarArea.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// These topics serve twice, as the pages' helpTopic property and as the results of
// currentHelpTopic; sharing the constants keeps the two in step.
constexpr int kGeneralTopic = 230;
constexpr int kSearchTopic = 240;
constexpr int kHintsTopic = 250;
const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);

// Changes a copy of the label's palette and sets it back, so the other colour roles stay as they
// are. WindowText is the role a QLabel normally draws its text with.
void setLabelColor(QLabel* label, const QColor& color) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

} // namespace

TOptionsForm::TOptionsForm(SettingsStore& settings, Prompts& prompts, SearchItemList& items,
                           QWidget* parent)
    : QDialog(parent), m_settings(settings), m_prompts(prompts), m_items(items) {
    setObjectName(QStringLiteral("OptionsForm"));
    setWindowTitle(QStringLiteral("Options"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    buildControls();
    // 423 x 295 at 96 dots per inch, scaled with the screen.
    const double scale = std::max(1.0, logicalDpiX() / 96.0);
    // The scale never falls below 1, so a low-density screen does not shrink the dialog. At 144
    // dots per inch it is 1.5, and 634.5 x 442.5 is cut to 634 x 442.
    setFixedSize(int(423 * scale), int(295 * scale));
}

// Builds a titled box of exclusive radio buttons, filled row by row: with 2 columns, item 2 lands
// in row 1, column 0. The button group is made a child of the box, because itemIndex and
// setItemIndex find it again with findChild.
QGroupBox* TOptionsForm::radioGroup(const char* name, const QString& caption,
                                    const QStringList& items, int columns, QWidget* parent) {
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(QLatin1String(name));
    auto* buttons = new QButtonGroup(group);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], group);
        // The explicit id makes checkedId the item's position from 0. Without it QButtonGroup
        // would hand out negative ids of its own, and itemIndex would no longer match the caption
        // list.
        buttons->addButton(radio, i);
        grid->addWidget(radio, i / columns, i % columns);
    }
    return group;
}

// Gives -1 when no button is checked or the box holds no button group, so callers must allow for a
// value that is not an item.
int TOptionsForm::itemIndex(const QGroupBox* group) {
    const auto* buttons = group->findChild<QButtonGroup*>();
    return buttons ? buttons->checkedId() : -1;
}

// An index without a button, such as -1, leaves the present choice alone. Checking a button this
// way does not emit idClicked, so the main window is not moved by it.
void TOptionsForm::setItemIndex(QGroupBox* group, int index) {
    if (auto* buttons = group->findChild<QButtonGroup*>())
        if (QAbstractButton* b = buttons->button(index))
            b->setChecked(true);
}

void TOptionsForm::buildControls() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 6);
    column->setSpacing(4);

    HeaderLabel = new QLabel(QStringLiteral("General Options"), this);
    HeaderLabel->setObjectName(QStringLiteral("HeaderLabel"));
    QFont bold = HeaderLabel->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    HeaderLabel->setFont(bold);
    setLabelColor(HeaderLabel, kNavy);
    m_blink = new QTimer(this);
    m_blink->setInterval(1000);
    connect(m_blink, &QTimer::timeout, this, &TOptionsForm::blink);
    column->addWidget(HeaderLabel);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // PageControl1 must exist by now, since the page builders use it as the parent of their pages.
    GeneralTab = buildGeneralPage();
    m_searchPage = new SearchItemsPage(m_items, PageControl1);
    m_searchPage->setObjectName(QStringLiteral("SearchTab"));
    HintsTab = buildHintsPage();
    PageControl1->addTab(GeneralTab, QStringLiteral("General"));
    PageControl1->addTab(m_searchPage, QStringLiteral("Search"));
    PageControl1->addTab(HintsTab, QStringLiteral("Hints"));
    GeneralTab->setProperty("helpTopic", kGeneralTopic);
    m_searchPage->setProperty("helpTopic", kSearchTopic);
    HintsTab->setProperty("helpTopic", kHintsTopic);
    // F1 anywhere in the dialog opens the topic of the page in front (keyPressEvent).
    setProperty("ownContextHelp", true);
    // Connected after the pages are added: the first addTab makes a page current and emits
    // currentChanged, which would replace the "General Options" caption with the tab's text.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TOptionsForm::PageControl1Change);
    column->addWidget(PageControl1, 1);

    OK1 = new QPushButton(QStringLiteral("OK"), this);
    OK1->setObjectName(QStringLiteral("OK1"));
    setHint(OK1, QStringLiteral("Save|Save all Changes."));
    // With auto-default off on the other buttons made here, Enter goes to OK even while Cancel or
    // Help has the focus.
    OK1->setDefault(true);
    CancelBtbtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtbtn->setObjectName(QStringLiteral("CancelBtbtn"));
    setHint(CancelBtbtn, QStringLiteral("Cancel|Cancel All Changes."));
    CancelBtbtn->setAutoDefault(false);
    BitBtn1 = new QPushButton(QStringLiteral("Help"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OK1);
    buttons->addWidget(CancelBtbtn);
    buttons->addWidget(BitBtn1);
    column->addLayout(buttons);

    connect(OK1, &QPushButton::clicked, this, &TOptionsForm::OK1Click);
    connect(CancelBtbtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn1, &QPushButton::clicked, this, &TOptionsForm::BitBtn1Click);
    // finished follows accept, reject and the close button alike, so this one connection stops the
    // blinking however the dialog ends; showEvent starts it again.
    connect(this, &QDialog::finished, m_blink, &QTimer::stop);
}

// Lays out the fonts and colours on the left and the positions and switches on the right. The
// radio groups, clock and tips boxes get handlers here; the remaining check boxes have none,
// because OK1Click reads them.
QWidget* TOptionsForm::buildGeneralPage() {
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("GeneralTab"));

    auto* fonts = new QGroupBox(page);
    auto* grid = new QGridLayout(fonts);
    grid->setContentsMargins(6, 6, 6, 6);
    auto fontButton = [this, fonts](const char* name, const QString& caption, const QString& hint) {
        auto* b = new FontButton(caption, m_prompts, fonts);
        b->setObjectName(QLatin1String(name));
        // Keeps Enter from opening the font choice while this button has the focus; the key goes
        // on to OK instead.
        b->setAutoDefault(false);
        setHint(b, hint);
        return b;
    };
    auto colorButton = [this, fonts](const char* name, const QString& hint) {
        auto* b = new ColorButton(m_prompts, QString(), fonts);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        setHint(b, hint);
        return b;
    };
    FButton1 = fontButton("FButton1", QStringLiteral("Main"),
                          QStringLiteral("Main Edit Window Font|Set Font For Main Edit Window"));
    ColorB1 = colorButton("ColorB1", QStringLiteral("Edit window color|Edit window color"));
    FButton4 = fontButton("FButton4", QStringLiteral("Search"),
                          QStringLiteral("Search Combobox Font|Set Font for Search Combobox."));
    ColorB4 = colorButton("ColorB4", QStringLiteral("Combobox color|Combobox color"));
    FButton3 = fontButton("FButton3", QStringLiteral("Find"),
                          QStringLiteral("Details Window Font|Set Font for Details."));
    ColorB3 = colorButton("ColorB3", QStringLiteral("Details list color|Details list color."));
    FButton2 = fontButton("FButton2", QStringLiteral("Assoc"),
                          QStringLiteral("List Window Font|Set Font for List"));
    ColorB2 = colorButton("ColorB2", QStringLiteral("List window color|List window color"));
    // Each pair belongs to one target and shares a grid row. The rows run 1, 4, 3, 2, so a
    // button's number is not its row: 1 is the editor, 4 the search list, 3 the find-in-files
    // results and 2 the associated files, as FormShow and OK1Click map them.
    const QList<QPair<FontButton*, ColorButton*>> rows{
        {FButton1, ColorB1}, {FButton4, ColorB4}, {FButton3, ColorB3}, {FButton2, ColorB2}};
    for (int i = 0; i < rows.size(); ++i) {
        rows[i].first->setMinimumWidth(90);
        rows[i].first->setFixedHeight(30);
        grid->addWidget(rows[i].first, i, 0);
        grid->addWidget(rows[i].second, i, 1);
    }
    connect(FButton1, &QPushButton::clicked, this, &TOptionsForm::FButton1Click);
    // The list fonts' buttons only choose their own font.
    for (FontButton* b : {FButton2, FButton3})
        connect(b, &QPushButton::clicked, this, [b] { b->choose(); });
    connect(FButton4, &QPushButton::clicked, this, &TOptionsForm::FButton4Click);

    auto* others = new QGroupBox(page);
    RadioGroup2 = radioGroup("RadioGroup2", QStringLiteral("List Pos"),
                             {QStringLiteral("Left"), QStringLiteral("Right")}, 1, others);
    setHint(RadioGroup2, QStringLiteral("List|List Settings."));
    RadioGroup3 = radioGroup("RadioGroup3", QStringLiteral("ToolBar Pos"),
                             {QStringLiteral("Top"), QStringLiteral("Bottom")}, 1, others);
    setHint(RadioGroup3, QStringLiteral("ToolBar|ToolBar Settings."));
    // Starts at Left and Top. The handlers listen to idClicked, which comes from clicks on the
    // buttons, so presetting a choice does not call placeSidePanel or placeToolBar.
    setItemIndex(RadioGroup2, 0);
    setItemIndex(RadioGroup3, 0);
    connect(RadioGroup2->findChild<QButtonGroup*>(), &QButtonGroup::idClicked, this,
            [this](int) { RadioGroup2Click(); });
    connect(RadioGroup3->findChild<QButtonGroup*>(), &QButtonGroup::idClicked, this,
            [this](int) { RadioGroup3Click(); });
    auto box = [others](const char* name, const QString& caption) {
        auto* b = new QCheckBox(caption, others);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    Checktext = box("Checktext", QStringLiteral("Toolbar Button Captions"));
    setHint(Checktext, QStringLiteral("Toolbar button captions|Show text on toolbar."));
    CheckClock = box("CheckClock", QStringLiteral("Clock in Statusbar."));
    setHint(CheckClock, QStringLiteral("Clock|Clock On/Off"));
    CheckBox3 = box("CheckBox3", QStringLiteral("Show Tips on Startup."));
    CheckBox4 = box("CheckBox4", QStringLiteral("Clear Most Recent File list."));
    CheckSession = box("CheckSession", QStringLiteral("Reopen Last Session."));
    setHint(CheckSession, QStringLiteral("Reopen last documents|Open the documents that were "
                                         "open at exit again, each at its line."));
    // clicked, unlike toggled, is not emitted by setChecked. That lets applyStartupSwitches set
    // the clock box and FormShow the tips box from the current state without sending that state
    // back to the main window.
    connect(CheckClock, &QCheckBox::clicked, this, &TOptionsForm::CheckClockClick);
    connect(CheckBox3, &QCheckBox::clicked, this, &TOptionsForm::CheckBox3Click);
    auto* right = new QGridLayout(others);
    right->setContentsMargins(6, 4, 6, 4);
    right->setVerticalSpacing(2);
    right->addWidget(RadioGroup2, 0, 0);
    right->addWidget(RadioGroup3, 0, 1);
    // Row 0 holds the two radio groups side by side; the five boxes follow in rows 1 to 5, each
    // across both columns.
    int row = 1;
    for (QCheckBox* b : {Checktext, CheckClock, CheckBox3, CheckBox4, CheckSession})
        right->addWidget(b, row++, 0, 1, 2);

    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(fonts, 0);
    layout->addWidget(others, 1);
    return page;
}

// Lays out the balloon and tooltip controls. HintRadioGroup gets no handler: its choice is looked
// up when hintDirection is called, while the other controls here pass their changes on at once.
QWidget* TOptionsForm::buildHintsPage() {
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("HintsTab"));
    HintRadioGroup = radioGroup("HintRadioGroup", QStringLiteral("Hint Pos"),
                                {QStringLiteral("Down Left"), QStringLiteral("Down Right"),
                                 QStringLiteral("Up Left"), QStringLiteral("Up Right")},
                                2, page);
    setHint(HintRadioGroup, QStringLiteral("Baloon hint|Baloon hint position."));
    // Item 2 is "Up Left", the same direction hintDirection falls back to when nothing is checked.
    setItemIndex(HintRadioGroup, 2);
    CheckBox6 = new QCheckBox(QStringLiteral("Tooltip hints"), page);
    CheckBox6->setObjectName(QStringLiteral("CheckBox6"));
    setHint(CheckBox6, QStringLiteral("Tooltip hints|Toggle tooltip hints On/Off."));
    // The tooltip box starts checked and the balloon box clear. They stay different until
    // CheckBox6Click runs, which brings the balloon box to the tooltip box's state.
    CheckBox6->setChecked(true);
    ShowHintCB = new QCheckBox(QStringLiteral("Balloon hints at cursor."), page);
    ShowHintCB->setObjectName(QStringLiteral("ShowHintCB"));
    HintDFSColorButton1 = new ColorButton(m_prompts, QStringLiteral("Hint Color"), page);
    HintDFSColorButton1->setObjectName(QStringLiteral("HintDFSColorButton1"));
    HintDFSColorButton1->setAutoDefault(false);
    setHint(HintDFSColorButton1,
            QStringLiteral("Baloon hint color|Sets the color of baloon hint."));
    RzFontComboBox1 = new FontBox(page);
    RzFontComboBox1->setObjectName(QStringLiteral("RzFontComboBox1"));
    setHint(RzFontComboBox1, QStringLiteral("Hint Fonts|Sets the hint fonts."));

    connect(CheckBox6, &QCheckBox::clicked, this, &TOptionsForm::CheckBox6Click);
    connect(ShowHintCB, &QCheckBox::clicked, this, &TOptionsForm::ShowHintCBClick);
    connect(HintDFSColorButton1, &ColorButton::colorChanged, this,
            &TOptionsForm::HintDFSColorButton1ColorChange);
    connect(RzFontComboBox1, &FontBox::fontChosen, this, &TOptionsForm::RzFontComboBox1Change);

    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->addWidget(HintRadioGroup, 0, 0, 3, 1);
    grid->addWidget(CheckBox6, 0, 1);
    grid->addWidget(ShowHintCB, 1, 1);
    grid->addWidget(HintDFSColorButton1, 3, 0);
    grid->addWidget(RzFontComboBox1, 3, 1);
    // The empty row 4 takes the spare height, so the controls stay together at the top of the
    // page.
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);
    // Column 1 has all the stretch, so the group is held to its preferred width to keep its
    // captions from being squeezed.
    HintRadioGroup->setMinimumWidth(HintRadioGroup->sizeHint().width());
    return page;
}

void TOptionsForm::attach(const MainWindowParts& parts) {
    // Copies the pointers and callbacks without taking ownership, so the objects behind them must
    // live as long as the dialog may use them.
    m_main = parts;
    if (m_main.layout)
        connect(m_main.layout, &LayoutCommands::captionsChanged, Checktext, &QCheckBox::setChecked,
                Qt::UniqueConnection);
}

// Registers a getter and a setter for each value, so the store can read and write the controls
// later. The lambdas hold plain pointers to widgets of this dialog and must not be called once it
// is destroyed.
void TOptionsForm::addStoredSettings(WindowStateStore& store) {
    // Each key is built from the object name, for example "FButton1.Font". Renaming a button
    // therefore changes its key, and a font stored under the old key would not be found.
    const QList<FontButton*> buttons{FButton1, FButton2, FButton3, FButton4};
    for (FontButton* b : buttons)
        store.addFont(
            b->objectName() + QStringLiteral(".Font"), [b] { return b->storedFont(); },
            [b](const StoredFont& f) { b->setStoredFont(f); });
    QCheckBox* single = m_searchPage->CheckBox5;
    store.addBool(
        QStringLiteral("CheckBox5.Checked"), [single] { return single->isChecked(); },
        [single](bool v) { single->setChecked(v); });
    SearchItemsPage* page = m_searchPage;
    store.addBool(
        QStringLiteral("ListBox1.Sorted"), [page] { return page->listSorted(); },
        [page](bool v) { page->setListSorted(v); });
}

// Runs the hint handlers by hand, since checking a box in code does not emit clicked. The tooltip
// switch goes first because it may change the balloon box. When the two boxes already agree,
// CheckBox6Click does not pass the balloon state on, and the second call does; otherwise that call
// only repeats the same state.
void TOptionsForm::applyStartupSwitches() {
    CheckBox6Click();
    ShowHintCBClick();
    // isHidden tells whether the clock itself was hidden. isVisible would also be false while the
    // main window around it is not yet on screen, and the box would wrongly come up clear.
    if (m_main.statusBar)
        CheckClock->setChecked(!m_main.statusBar->clock()->isHidden());
}

int TOptionsForm::Options1Click() {
    const int result = exec();
    // exec returns after the dialog has closed, so ColorB1 holds its final choice here. After OK
    // this follows the apply call that has already coloured the open editors.
    if (m_main.editors)
        m_main.editors->setLaterBackground(ColorForm::toColor(ColorB1->colorForm(), palette()));
    return result;
}

void TOptionsForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Running FormShow then would overwrite choices the user has not confirmed yet.
    if (e->spontaneous())
        return;
    FormShow();
    m_blink->start();
    // Space now presses Cancel, while Enter still reaches OK, because Cancel is not auto-default
    // and OK is the default button.
    CancelBtbtn->setFocus();
}

// Reads the controls' values afresh from their owners, so fonts, colours and captions changed
// before a Cancel do not return at the next showing. The two hint boxes and the radio groups are
// not read here and stand as they were left.
void TOptionsForm::FormShow() {
    {
        // Not the user switching pages: the header keeps its caption.
        const QSignalBlocker quiet(PageControl1);
        PageControl1->setCurrentWidget(GeneralTab);
    }
    m_searchPage->reload();
    if (m_main.editors) {
        // With no editor in front there is nothing to copy, and FButton1 and ColorB1 keep their
        // values from the store or the last showing.
        if (const std::optional<EditorLook::Front> front = m_main.editors->front()) {
            FButton1->setStoredFont(front->font);
            ColorB1->setColorForm(ColorForm::fromColor(front->background));
        }
    }
    // Copies one list's font and colour into its pair of buttons; a list that was not attached
    // leaves the pair unchanged.
    auto fromList = [](FontButton* font, ColorButton* color, const ListLook* list) {
        if (!list)
            return;
        font->setStoredFont(list->listFont());
        color->setColorForm(list->listColour());
    };
    fromList(FButton2, ColorB2, m_main.associated);
    fromList(FButton3, ColorB3, m_main.foundFiles);
    fromList(FButton4, ColorB4, m_main.search);
    if (m_main.tipsOnStart)
        CheckBox3->setChecked(m_main.tipsOnStart());
    CheckSession->setChecked(LastSession::reopenAtStart(m_settings));
    if (m_main.hints) {
        HintDFSColorButton1->setColorForm(ColorForm::fromColor(m_main.hints->look().color));
        RzFontComboBox1->selectFamily(m_main.hints->look().font.family());
    }
    // OK1Click compares the box with this same captionsShown, so an untouched box causes no
    // switch.
    if (m_main.toolBar)
        Checktext->setChecked(m_main.toolBar->captionsShown());
}

// Carries the choices out in numbered steps and closes last, so Options1Click goes on only when
// they are done. The settings are written whether or not a main window part is attached; the other
// steps depend on their part. The chooser is refilled after the items are saved.
void TOptionsForm::OK1Click() {
    // 1. Tool bar captions.
    if (m_main.toolBar && m_main.layout &&
        Checktext->isChecked() != m_main.toolBar->captionsShown())
        m_main.layout->Text1Click();
    // 2. Every open editor, and the font of documents opened later.
    const StoredFont main = FButton1->storedFont();
    const QColor background = ColorForm::toColor(ColorB1->colorForm(), palette());
    if (m_main.editors)
        m_main.editors->apply(FontForm::toQFont(main), ColorForm::toColor(main.color, palette()),
                              background);
    // 3. The search list (its results keep their background), 4. the associated files and
    // 5. the find-in-files results.
    if (m_main.search)
        m_main.search->applyListLook(FButton4->storedFont(), ColorB4->colorForm());
    if (m_main.associated)
        m_main.associated->applyListLook(FButton2->storedFont(), ColorB2->colorForm());
    if (m_main.foundFiles)
        m_main.foundFiles->applyListLook(FButton3->storedFont(), ColorB3->colorForm());
    // 6. The store: check marks, the edit-window colour, then the items.
    SaveSearchItems(m_settings, m_items, [this] {
        // Writes the colour in the button's own form, not the resolved background colour that was
        // passed to the editors.
        m_settings.WriteNumber(QStringLiteral("Rich"), QStringLiteral("color"),
                               ColorB1->colorForm());
    });
    // 7. The click mode of the results.
    if (m_main.search)
        m_main.search->setSingleClickMode(m_searchPage->CheckBox5->isChecked());
    // 8. The recent files.
    if (CheckBox4->isChecked()) {
        if (m_main.recent)
            m_main.recent->clear();
        // The dialog object outlives its closing, so a box left checked would clear the recent
        // files again at the next OK.
        CheckBox4->setChecked(false);
    }
    // Whether the next start reopens the documents open at exit.
    if (CheckSession->isChecked() != LastSession::reopenAtStart(m_settings))
        LastSession::setReopenAtStart(m_settings, CheckSession->isChecked());
    // 9. The chooser.
    if (m_main.search)
        m_main.search->SetCombo();
    // 10.
    accept();
}

void TOptionsForm::BitBtn1Click() {
    if (m_main.showHelp)
        m_main.showHelp(kGeneralTopic);
}

// Compares page pointers rather than tab positions, so reordering the tabs would not change the
// result. A page that is neither Search nor Hints counts as General.
int TOptionsForm::currentHelpTopic() const {
    if (PageControl1->currentWidget() == m_searchPage)
        return kSearchTopic;
    if (PageControl1->currentWidget() == HintsTab)
        return kHintsTopic;
    return kGeneralTopic;
}

// A key arrives here when the focused control has not used it. F1 is consumed only if a help
// callback is attached; otherwise it goes to QDialog like Enter and Escape, which that class turns
// into the default button and reject.
void TOptionsForm::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1 && m_main.showHelp) {
        m_main.showHelp(currentHelpTopic());
        return;
    }
    QDialog::keyPressEvent(e);
}

void TOptionsForm::FButton1Click() {
    if (!FButton1->choose())
        return;
    if (CheckBox4->isChecked())
        for (FontButton* b : {FButton2, FButton3, FButton4})
            b->setStoredFont(FButton1->storedFont());
}

void TOptionsForm::FButton4Click() {
    FButton4->choose();
}

// Item 1 is "Right" and gives true; item 0, or no choice at all, gives false and so the left side.
// Clicking the item that is already chosen calls the callback again with the same value.
void TOptionsForm::RadioGroup2Click() {
    if (m_main.placeSidePanel)
        m_main.placeSidePanel(itemIndex(RadioGroup2) == 1);
}

// Works as RadioGroup2Click does, with item 1 standing for "Bottom".
void TOptionsForm::RadioGroup3Click() {
    if (m_main.placeToolBar)
        m_main.placeToolBar(itemIndex(RadioGroup3) == 1);
}

void TOptionsForm::CheckClockClick() {
    if (m_main.statusBar)
        m_main.statusBar->clock()->setVisible(CheckClock->isChecked());
}

// The box is not the keeper of this value: FormShow reads it back through tipsOnStart at the next
// showing.
void TOptionsForm::CheckBox3Click() {
    if (m_main.setTipsOnStart)
        m_main.setTipsOnStart(CheckBox3->isChecked());
}

// Tells the hint service and the main window independently, so either may be absent. The position
// choice is greyed out while balloons are off.
void TOptionsForm::ShowHintCBClick() {
    const bool on = ShowHintCB->isChecked();
    if (m_main.hints)
        m_main.hints->setBalloonActive(on);
    if (m_main.balloonSwitched)
        m_main.balloonSwitched(on);
    HintRadioGroup->setEnabled(on);
}

// Makes the balloon box follow the tooltip box, then locks it while tooltips are off. Clearing the
// tooltip box with balloons on clears the balloon box, switches balloons off, disables the
// position group and finally turns the hints off. Checking it again also brings the balloons back
// on.
void TOptionsForm::CheckBox6Click() {
    const bool on = CheckBox6->isChecked();
    if (ShowHintCB->isChecked() != on) {
        ShowHintCB->setChecked(on);
        // Needed because setChecked alone does not emit clicked, and the service, the main window
        // and the position group would keep the old balloon state.
        ShowHintCBClick();
    }
    ShowHintCB->setEnabled(on);
    // The hint service is the one switch for the hints of every window: this dialog's
    // controls, the main window's tool bars and lists, and the explorer tree.
    if (m_main.hints)
        m_main.hints->setHintsShown(on);
}

void TOptionsForm::HintDFSColorButton1ColorChange() {
    if (m_main.hints)
        m_main.hints->setBalloonColor(ColorForm::toColor(HintDFSColorButton1->colorForm()));
}

void TOptionsForm::RzFontComboBox1Change() {
    if (m_main.hints)
        m_main.hints->setBalloonFont(RzFontComboBox1->value());
}

void TOptionsForm::PageControl1Change() {
    // Takes the tab's own text, so going to Search and back leaves "General" in the header, not
    // the "General Options" it was built with.
    HeaderLabel->setText(PageControl1->tabText(PageControl1->currentIndex()));
}

// Called once a second while the dialog is open, so a full change from navy to blue and back takes
// two seconds. The flag starts false, which makes the first tick blue.
void TOptionsForm::blink() {
    m_blinkBlue = !m_blinkBlue;
    setLabelColor(HeaderLabel, m_blinkBlue ? kBlue : kNavy);
}

// Translates the item's position into a direction, so the order of captions in buildHintsPage must
// match these cases. Item 2 and the -1 of an empty choice share the default, Up Left.
BalloonHint::Direction TOptionsForm::hintDirection() const {
    switch (itemIndex(HintRadioGroup)) {
    case 0:
        return BalloonHint::Direction::DownLeft;
    case 1:
        return BalloonHint::Direction::DownRight;
    case 3:
        return BalloonHint::Direction::UpRight;
    default:
        return BalloonHint::Direction::UpLeft;
    }
}
