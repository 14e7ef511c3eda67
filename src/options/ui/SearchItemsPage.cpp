/*
 * Lets the user pick a search item from a check list, edit its fields and write it back, with a
 * menu to delete, sort and check items. Selecting a row copies the item into the fields; any edit
 * of them reveals Add and Edit, which hand the fields to m_editor. The editor changes the list and
 * answers with the row to select, and showRows then resets the model and selects that row. During
 * this refresh m_quiet keeps the selection signal from refilling the fields, so a handler that
 * wants them refilled calls ListBox1Click itself.
 */
#include "options/ui/SearchItemsPage.h"

#include "options/ui/SearchItemListModel.h"
#include "options/ui/SearchItemsView.h"
#include "platform/ui/Hint.h"
#include "searchlist/SearchItemList.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

/// Letters turn to upper case as they are typed; the caret stays where it was.
void upperCaseAsTyped(QLineEdit* edit) {
    // textEdited reports typing but not setText, so the replacement below cannot call this handler
    // again. It still emits textChanged, which reveals the buttons.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        // Read before setText, which moves the caret to the end. Typing "x" after the A of "AB"
        // gives "AxB" with the caret at 2, and it is put back to 2 in "AXB".
        const int caret = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(caret);
    });
}

} // namespace

SearchItemsPage::SearchItemsPage(SearchItemList& list, QWidget* parent)
    : QWidget(parent), m_editor(list), m_model(new SearchItemListModel(list, this)) {
    buildControls();
}

void SearchItemsPage::buildControls() {
    ListBox1 = new SearchItemsView(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // Setting a model gives the view a new selection model, so this must come before the
    // selectionChanged connection further down.
    ListBox1->setModel(m_model);
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    New1 = PopupMenu1->addAction(QStringLiteral("New"));
    Delete1 = PopupMenu1->addAction(QStringLiteral("Delete"));
    PopupMenu1->addSeparator();
    Sorted1 = PopupMenu1->addAction(QStringLiteral("Sorted"));
    Sorted1->setCheckable(true);
    SelectAll1 = PopupMenu1->addAction(QStringLiteral("Check All"));
    ClearAll1 = PopupMenu1->addAction(QStringLiteral("Uncheck All"));
    New1->setObjectName(QStringLiteral("New1"));
    Delete1->setObjectName(QStringLiteral("Delete1"));
    Sorted1->setObjectName(QStringLiteral("Sorted1"));
    SelectAll1->setObjectName(QStringLiteral("SelectAll1"));
    ClearAll1->setObjectName(QStringLiteral("ClearAll1"));

    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        // textChanged also fires when ListBox1Click fills the fields, which is why that method
        // hides the buttons as its last step.
        connect(e, &QLineEdit::textChanged, this, [this] { Edit2Change(); });
        return e;
    };
    Edit2 = edit("Edit2");
    Edit3 = edit("Edit3");
    Edit4 = edit("Edit4");
    Edit5 = edit("Edit5");
    for (QLineEdit* e : {Edit3, Edit4, Edit5})
        upperCaseAsTyped(e);
    auto box = [this](const char* name, const QString& caption) {
        auto* b = new QCheckBox(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    CheckBox1 = box("CheckBox1", QStringLiteral("with a number."));
    CheckBox2 = box("CheckBox2", QStringLiteral("Anywhere on line."));
    CheckBox5 = box("CheckBox5", QStringLiteral("Single Click on Found Items."));
    // clicked, unlike toggled, stays silent on setChecked, so loading an item does not count as an
    // edit here.
    for (QCheckBox* b : {CheckBox1, CheckBox2})
        connect(b, &QCheckBox::clicked, this, [this] { Edit2Change(); });

    AddButton = new QPushButton(QStringLiteral("Add"), this);
    AddButton->setObjectName(QStringLiteral("AddButton"));
    setHint(AddButton, QStringLiteral("Add to List"));
    ChangeButton = new QPushButton(QStringLiteral("Edit"), this);
    ChangeButton->setObjectName(QStringLiteral("ChangeButton"));
    setHint(ChangeButton, QStringLiteral("Change current Item"));
    for (QPushButton* b : {AddButton, ChangeButton}) {
        // Push buttons in a dialog are auto-default, so Enter in a field could otherwise press one
        // of these.
        b->setAutoDefault(false);
        b->setVisible(false);
    }

    auto* fieldsGrid = new QGridLayout;
    fieldsGrid->setContentsMargins(0, 0, 0, 0);
    fieldsGrid->setVerticalSpacing(2);
    const QStringList labels{QStringLiteral("Name in List"), QStringLiteral("Find this"),
                             QStringLiteral("or this"), QStringLiteral("or")};
    const QList<QLineEdit*> edits{Edit2, Edit3, Edit4, Edit5};
    for (int i = 0; i < edits.size(); ++i) {
        auto* label = new QLabel(labels[i], this);
        label->setBuddy(edits[i]);
        fieldsGrid->addWidget(label, i, 0);
        fieldsGrid->addWidget(edits[i], i, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddButton);
    buttons->addWidget(ChangeButton);
    buttons->addStretch(1);
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    right->addLayout(fieldsGrid);
    right->addWidget(CheckBox1);
    right->addWidget(CheckBox2);
    right->addLayout(buttons);
    right->addStretch(1);
    right->addWidget(CheckBox5);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(ListBox1, 5);
    row->addLayout(right, 6);

    // Needed beside selectionChanged: clicking the row that is already selected changes no
    // selection, yet should reload its fields and discard unsaved edits. A click on another row
    // runs the handler twice, with the same result.
    connect(ListBox1, &QListView::clicked, this, [this] { ListBox1Click(); });
    // The selection, not the current index: a mouse press moves the current index before it
    // selects, and a right click (the menu's Delete) selects without a click after it.
    connect(ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_quiet)
            ListBox1Click();
    });
    connect(ListBox1, &SearchItemsView::rowDropped, this, &SearchItemsPage::ListBox1DragDrop);
    connect(ListBox1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(pos));
    });
    // New adds nothing yet and leaves the fields filled; it only reveals the buttons, and Add does
    // the work.
    connect(New1, &QAction::triggered, this, [this] { Edit2Change(); });
    connect(Delete1, &QAction::triggered, this, &SearchItemsPage::Delete1Click);
    connect(Sorted1, &QAction::triggered, this, [this] {
        // The entry's own toggle is undone: the handler owns the check mark.
        Sorted1->setChecked(!Sorted1->isChecked());
        Sorted1Click();
    });
    connect(SelectAll1, &QAction::triggered, this, &SearchItemsPage::SelectAll1Click);
    connect(ClearAll1, &QAction::triggered, this, &SearchItemsPage::ClearAll1Click);
    connect(AddButton, &QPushButton::clicked, this, &SearchItemsPage::AddButtonClick);
    connect(ChangeButton, &QPushButton::clicked, this, &SearchItemsPage::ChangeButtonClick);
}

void SearchItemsPage::reload() {
    // The row is read before showRows resets the model and loses the selection. It is kept by
    // position, so after outside changes it may hold another item.
    showRows(selectedRow());
}

int SearchItemsPage::selectedRow() const {
    const QModelIndexList rows = ListBox1->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Rereads the list and selects the given row; -1 or a row past the end leaves nothing selected.
// The fields and the buttons stay as they are.
void SearchItemsPage::showRows(int selected) {
    m_quiet = true;
    m_model->reload();
    if (selected >= 0 && selected < m_model->rowCount()) {
        const QModelIndex index = m_model->index(selected);
        ListBox1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        ListBox1->scrollTo(index);
    } else {
        ListBox1->selectionModel()->clear();
    }
    m_quiet = false;
}

SearchItem SearchItemsPage::fields() const {
    SearchItem item;
    item.name = Edit2->text();
    // The order matters: ListBox1Click puts patterns 0, 1 and 2 back into the same three edits.
    // Text is passed on untrimmed, even when empty.
    item.patterns = {Edit3->text(), Edit4->text(), Edit5->text()};
    item.withNumber = CheckBox1->isChecked();
    item.anywhere = CheckBox2->isChecked();
    return item;
}

void SearchItemsPage::showButtons(bool shown) {
    AddButton->setVisible(shown);
    ChangeButton->setVisible(shown);
}

void SearchItemsPage::ListBox1Click() {
    const int row = selectedRow();
    if (row >= 0) {
        // The editor is told of the row here, and deleteCurrent and change later get no row
        // argument, so this call must run for each selection the user makes.
        const SearchItem item = m_editor.click(row);
        Edit2->setText(item.name);
        Edit3->setText(item.patterns[0]);
        Edit4->setText(item.patterns[1]);
        Edit5->setText(item.patterns[2]);
        CheckBox1->setChecked(item.withNumber);
        CheckBox2->setChecked(item.anywhere);
    }
    // Must stay last, since the setText calls above reveal the buttons. It also runs with no row
    // selected, when the fields keep their old text.
    showButtons(false);
}

void SearchItemsPage::Edit2Change() {
    showButtons(true);
}

void SearchItemsPage::AddButtonClick() {
    showRows(m_editor.add(fields()));
}

void SearchItemsPage::ChangeButtonClick() {
    // The editor decides between replacing and deleting. Replaced selects the row it reports,
    // Deleted selects nothing, and for another outcome the view is left untouched.
    const SearchItemEditor::Change change = m_editor.change(fields());
    if (change.kind == SearchItemEditor::Change::Kind::Replaced)
        showRows(change.row);
    else if (change.kind == SearchItemEditor::Change::Kind::Deleted)
        showRows(-1);
}

void SearchItemsPage::Delete1Click() {
    const std::optional<int> select = m_editor.deleteCurrent();
    // No value means there was nothing to refresh, so selection and fields stay.
    if (!select)
        return;
    showRows(*select);
    // showRows is quiet, so the fields would still show the deleted item. This loads the newly
    // selected one and makes it the editor's row; with no selection it only hides the buttons.
    ListBox1Click();
}

void SearchItemsPage::SelectAll1Click() {
    m_editor.setAllChecked(true);
    // Check marks do not move rows, so the same row number can be selected again after the reset.
    showRows(selectedRow());
}

void SearchItemsPage::ClearAll1Click() {
    m_editor.setAllChecked(false);
    showRows(selectedRow());
}

void SearchItemsPage::setListSorted(bool sorted) {
    m_editor.setSorted(sorted);
    // Sorting can move items, so an old row number might point at another one; the selection is
    // dropped instead. The menu's check mark is left to the caller.
    showRows(-1);
}

void SearchItemsPage::Sorted1Click() {
    // From the menu, an unchecked entry is toggled on by Qt, set back off by the connection in
    // buildControls, and turned on here, so the list is sorted once with true. A direct call flips
    // it just the same.
    Sorted1->setChecked(!Sorted1->isChecked());
    setListSorted(Sorted1->isChecked());
}

void SearchItemsPage::ListBox1DragDrop(int from, int onto) {
    const int at = m_editor.drop(from, onto);
    // A list arranged by hand no longer counts as sorted. setChecked does not emit triggered, so
    // Sorted1Click is not run and the dropped order stays.
    Sorted1->setChecked(false);
    showRows(at);
}
