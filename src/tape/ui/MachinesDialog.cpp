/*
 * Edits a working copy of the stored machines: load() reads them into m_entries, the buttons and
 * fields change those entries, and accept() writes them back in one batch, so Cancel leaves the
 * settings as they were. m_shown is the row whose values the fields hold, -1 for none.
 * showMachine() carries an entry into the fields and take() carries them back, which must succeed
 * before another row is shown or a machine is added, copied, renamed or put in use. Help texts go
 * straight into the entry.
 */
#include "tape/ui/MachinesDialog.h"

#include "tape/TapeMachineFields.h"

#include "platform/Prompts.h"
#include "settings/SettingsStore.h"
#include "tape/TapeCodeHelp.h"
#include "tape/TapeMachineStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter in a value
// field could press one of them.
QPushButton* button(const char* text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

MachinesDialog::MachinesDialog(SettingsStore& settings, Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_prompts(prompts) {
    setObjectName(QStringLiteral("MachinesDialog"));
    setWindowTitle(QStringLiteral("Machines"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("MachineList"));
    m_inUseLabel = new QLabel(this);
    m_inUseLabel->setObjectName(QStringLiteral("MachineInUse"));
    m_inUseLabel->setWordWrap(true);
    auto* add = button("New...", "NewMachineButton", this);
    auto* copy = button("Copy...", "CopyMachineButton", this);
    auto* rename = button("Rename...", "RenameMachineButton", this);
    auto* remove = button("Delete", "DeleteMachineButton", this);
    auto* use = button("Use this machine", "UseMachineButton", this);
    // What needs a chosen machine; the two group boxes join it below, and showMachine() enables or
    // disables them together. New stays out, because it must work on an empty list.
    m_machineButtons = {copy, rename, remove, use};
    auto* listButtons = new QHBoxLayout;
    for (QPushButton* b : {add, copy, rename, remove})
        listButtons->addWidget(b);
    auto* left = new QVBoxLayout;
    left->addWidget(m_list, 1);
    left->addLayout(listButtons);
    left->addWidget(use);
    left->addWidget(m_inUseLabel);

    auto* fields = new QGroupBox(QStringLiteral("The machine's values"), this);
    buildFields(fields);
    m_machineButtons << fields;

    auto* codes = new QGroupBox(QStringLiteral("Help on G and M codes"), this);
    m_codes = new QTableWidget(0, 2, codes);
    m_codes->setObjectName(QStringLiteral("MachineCodeTable"));
    m_codes->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Text")});
    m_codes->horizontalHeader()->setStretchLastSection(true);
    m_codes->verticalHeader()->hide();
    m_codes->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_codes->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are not edited in place, as a text typed there would not reach the entry; editCode()
    // asks for it and stores it.
    m_codes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* addCodeButton = button("Add...", "AddCodeButton", codes);
    auto* editCodeButton = button("Edit...", "EditCodeButton", codes);
    auto* removeCodeButton = button("Remove", "RemoveCodeButton", codes);
    auto* codeButtons = new QHBoxLayout;
    codeButtons->addWidget(new QLabel(QStringLiteral("Bold: this machine's own text"), codes), 1);
    for (QPushButton* b : {addCodeButton, editCodeButton, removeCodeButton})
        codeButtons->addWidget(b);
    auto* codeColumn = new QVBoxLayout(codes);
    codeColumn->addWidget(m_codes, 1);
    codeColumn->addLayout(codeButtons);
    m_machineButtons << codes;

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* right = new QVBoxLayout;
    right->addWidget(fields);
    right->addWidget(codes, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 2);
    top->addLayout(right, 5);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(box);
    resize(860, 640);

    // The list has already moved when this runs, while m_shown still names the row the fields
    // belong to. So take() stores into the machine being left, and only then does showMachine()
    // load the new one.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row == m_shown)
            return;
        if (take())
            showMachine(row);
        else {
            // A value was refused and is still in its field, so the selection goes back to that
            // machine to keep list and fields in step.
            QSignalBlocker block(m_list);
            m_list->setCurrentRow(m_shown);
        }
    });
    connect(add, &QPushButton::clicked, this, &MachinesDialog::newMachine);
    connect(copy, &QPushButton::clicked, this, &MachinesDialog::copyMachine);
    connect(rename, &QPushButton::clicked, this, &MachinesDialog::renameMachine);
    connect(remove, &QPushButton::clicked, this, &MachinesDialog::deleteMachine);
    connect(use, &QPushButton::clicked, this, &MachinesDialog::useChosen);
    connect(addCodeButton, &QPushButton::clicked, this, &MachinesDialog::addCode);
    connect(editCodeButton, &QPushButton::clicked, this, &MachinesDialog::editCode);
    connect(removeCodeButton, &QPushButton::clicked, this, &MachinesDialog::removeCode);
    connect(m_codes, &QTableWidget::cellDoubleClicked, this, &MachinesDialog::editCode);
    connect(box, &QDialogButtonBox::accepted, this, &MachinesDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &MachinesDialog::reject);
    // Comes last, as it fills the list, fields and table made above.
    load();
}

// The numbers come from the table in TapeMachineFields, one edit for each, held in m_numbers by
// key. showMachine() and take() run through the same table, so a number added there is shown and
// read back without a change here.
void MachinesDialog::buildFields(QWidget* holder) {
    auto* form = new QFormLayout(holder);
    for (const TapeMachineFields::Field& f : TapeMachineFields::all()) {
        auto* edit = new QLineEdit(holder);
        edit->setObjectName(QStringLiteral("field-") + QLatin1String(f.key));
        form->addRow(QLatin1String(f.label), edit);
        m_numbers.insert(QLatin1String(f.key), edit);
    }
    m_semicolon = new QComboBox(holder);
    m_semicolon->setObjectName(QStringLiteral("field-semicolon"));
    // The order matters: showMachine() and take() use index 0 for semicolonComment.
    m_semicolon->addItems(
        {QStringLiteral("starts a comment to the line's end"), QStringLiteral("ends a block")});
    form->addRow(QStringLiteral("\";\""), m_semicolon);
    m_reading = new QComboBox(holder);
    m_reading->setObjectName(QStringLiteral("field-reading"));
    // Here it is index 1 that sets leastIncrement.
    m_reading->addItems({QStringLiteral("whole units (X1 is 1 mm)"),
                         QStringLiteral("least input increment (X1 is 0.001 mm)")});
    form->addRow(QStringLiteral("A number without a decimal point counts in"), m_reading);
    m_blockDelete =
        new QCheckBox(QStringLiteral("Block delete on (skip the blocks with \"/\")"), holder);
    m_blockDelete->setObjectName(QStringLiteral("field-blockDelete"));
    form->addRow(m_blockDelete);
    m_lathe = new QCheckBox(QStringLiteral("Lathe: X gives the diameter under G18"), holder);
    m_lathe->setObjectName(QStringLiteral("field-latheDiameter"));
    form->addRow(m_lathe);
}

void MachinesDialog::load() {
    for (const QString& name : TapeMachineStore::names(m_settings)) {
        const auto machine = TapeMachineStore::read(m_settings, name);
        if (!machine)
            continue;
        // The second value is the name under which the settings hold the machine. It stays as it
        // is when the machine is renamed, so accept() can tell which old name to remove; it is
        // empty for machines made in the dialog.
        Entry e{*machine, machine->name, {}};
        for (const auto& [code, text] :
             m_settings.ListSection(TapeCodeHelp::sectionOf(machine->name))) {
            // Normalised, so that two spellings of a code meet in one entry, the one listed later
            // winning. Lines without a usable code or text are dropped, and as accept() rewrites
            // the section, they do not come back.
            const QString key = TapeCodeHelp::normalised(code.toLatin1());
            if (!key.isEmpty() && !text.trimmed().isEmpty())
                e.codes.insert(key, text.trimmed());
        }
        m_entries << e;
    }
    const QString current = TapeMachineStore::current(m_settings);
    // Found without regard to case but taken over in the entry's spelling, since the comparisons
    // with m_inUse further down are exact. Without a match none is in use.
    for (const Entry& e : m_entries)
        if (e.machine.name.compare(current, Qt::CaseInsensitive) == 0)
            m_inUse = e.machine.name;
    fillList(m_inUse);
}

// Rebuilds the list and shows the machine named select, the first one when there is no such name,
// or none when the list is empty. The fields are loaded anew without take(), so a caller that
// wants to keep typed values has to store them before.
void MachinesDialog::fillList(const QString& select) {
    {
        // clear() changes the current row, and the handler would then run take() and showMachine()
        // in the middle of the rebuilding.
        QSignalBlocker block(m_list);
        m_list->clear();
        for (const Entry& e : m_entries)
            m_list->addItem(e.machine.name);
    }
    m_shown = -1;
    int row = m_entries.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].machine.name == select)
            row = i;
    {
        QSignalBlocker block(m_list);
        m_list->setCurrentRow(row);
    }
    // Called directly, because the blocked signal does not do it. Row -1 empties the number fields
    // and disables what needs a machine.
    showMachine(row);
    showInUse();
}

// Loads the fields without storing what they held. m_shown is set first, because fillCodes() finds
// its entry through it.
void MachinesDialog::showMachine(int row) {
    m_shown = row;
    for (QWidget* w : m_machineButtons)
        w->setEnabled(row >= 0);
    // Without a row the boxes show a default machine's settings, while the numbers go blank.
    const TapeMachine m = row >= 0 ? m_entries[row].machine : TapeMachine{};
    for (const TapeMachineFields::Field& f : TapeMachineFields::all())
        m_numbers[QLatin1String(f.key)]->setText(row >= 0 ? TapeMachineFields::text(f.of(m))
                                                          : QString());
    m_semicolon->setCurrentIndex(m.semicolonComment ? 0 : 1);
    m_reading->setCurrentIndex(m.leastIncrement ? 1 : 0);
    m_blockDelete->setChecked(m.blockDelete);
    m_lathe->setChecked(m.latheDiameter);
    fillCodes();
}

// Lists the built-in codes in their order, each with the machine's own text where it has one, then
// the codes that only this machine has, in the string order of QMap: M101 comes before M20.
void MachinesDialog::fillCodes() {
    m_codes->setRowCount(0);
    const Entry* e = shown();
    if (!e)
        return;
    // A working copy: QMap's take() removes each code that gets a built-in row, and what is left
    // over forms the rows at the end.
    QMap<QString, QString> own = e->codes;
    QList<std::pair<QString, QString>> rows;
    for (const auto& [code, text] : TapeCodeHelp::builtIn())
        rows.append({code, own.contains(code) ? own.take(code) : QString()});
    for (auto it = own.cbegin(); it != own.cend(); ++it)
        rows.append({it.key(), it.value()});
    const auto builtIn = TapeCodeHelp::builtIn();
    m_codes->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        // Asked of the entry, as own has lost the codes taken out above.
        const bool isOwn = e->codes.contains(rows[i].first);
        QString text = rows[i].second;
        if (!isOwn)
            for (const auto& [code, builtInText] : builtIn)
                if (code == rows[i].first)
                    text = builtInText;
        auto* code = new QTableWidgetItem(rows[i].first);
        auto* item = new QTableWidgetItem(text);
        for (QTableWidgetItem* cell : {code, item}) {
            QFont font = cell->font();
            font.setBold(isOwn);
            cell->setFont(font);
            cell->setToolTip(isOwn ? QStringLiteral("This machine's own text")
                                   : QStringLiteral("The built-in text"));
        }
        m_codes->setItem(i, 0, code);
        m_codes->setItem(i, 1, item);
    }
}

// Null when no machine is shown. The pointer leads into m_entries and must not be used after an
// entry is added or removed.
MachinesDialog::Entry* MachinesDialog::shown() {
    return m_shown >= 0 && m_shown < m_entries.size() ? &m_entries[m_shown] : nullptr;
}

// Stores the fields in the shown entry. The values are gathered in a copy and assigned at the end,
// so a refused number leaves the entry as it was, even when fields before it were read. With no
// machine shown there is nothing to store, and that counts as success. On false the user has been
// told and the field has the focus; the caller has to stop.
bool MachinesDialog::take() {
    Entry* e = shown();
    if (!e)
        return true;
    TapeMachine m = e->machine;
    for (const TapeMachineFields::Field& f : TapeMachineFields::all()) {
        QLineEdit* edit = m_numbers[QLatin1String(f.key)];
        const TapeMachineFields::Reading r = TapeMachineFields::read(f, edit->text(), m.name);
        if (!r.value) {
            m_prompts.error(r.refusal);
            edit->setFocus();
            edit->selectAll();
            return false;
        }
        f.of(m) = *r.value;
    }
    m.semicolonComment = m_semicolon->currentIndex() == 0;
    m.leastIncrement = m_reading->currentIndex() == 1;
    m.blockDelete = m_blockDelete->isChecked();
    m.latheDiameter = m_lathe->isChecked();
    e->machine = m;
    return true;
}

QStringList MachinesDialog::names() const {
    QStringList list;
    for (const Entry& e : m_entries)
        list << e.machine.name;
    return list;
}

QString MachinesDialog::chosen() const {
    return m_shown >= 0 ? m_entries[m_shown].machine.name : QString();
}

// Goes through the list's handler just as a click does. False therefore means either an unknown
// name, which must match in case, or a refused value in the machine being left, which put the
// selection back.
bool MachinesDialog::choose(const QString& name) {
    const int row = int(names().indexOf(name));
    if (row < 0)
        return false;
    m_list->setCurrentRow(row);
    return m_shown == row;
}

// The trimmed name, or nullopt after a cancel or a refusal that has been reported. except is a row
// left out of the search for duplicates: a rename passes its own, so that "Mill" can become
// "MILL"; -1 compares with each machine.
std::optional<QString> MachinesDialog::askName(const QString& label, const QString& initial,
                                               int except) {
    const auto answer = m_prompts.askText(QStringLiteral("Machines"), label, initial);
    if (!answer)
        return std::nullopt;
    const QString name = answer->trimmed();
    if (name.isEmpty() || name.contains(QLatin1Char('\\'))) {
        m_prompts.error(QStringLiteral("A machine needs a name without a backslash."));
        return std::nullopt;
    }
    for (int i = 0; i < m_entries.size(); ++i)
        if (i != except && m_entries[i].machine.name.compare(name, Qt::CaseInsensitive) == 0) {
            m_prompts.error(QStringLiteral("There is a machine named %1 already.")
                                .arg(m_entries[i].machine.name));
            return std::nullopt;
        }
    return name;
}

void MachinesDialog::addEntry(Entry entry) {
    // Copied out before the entry is moved from, because fillList() needs it to show the new
    // machine.
    const QString name = entry.machine.name;
    m_entries << std::move(entry);
    fillList(name);
}

void MachinesDialog::newMachine() {
    if (!take())
        return;
    // Starts at the count plus one and goes up to a free number: with two machines, one of them
    // named "Machine 3", the proposal is "Machine 4".
    int n = int(m_entries.size()) + 1;
    QString initial;
    do
        initial = QStringLiteral("Machine %1").arg(n++);
    while (names().contains(initial, Qt::CaseInsensitive));
    const auto name = askName(QStringLiteral("Name of the new machine:"), initial, -1);
    if (!name)
        return;
    Entry e;
    e.machine.name = *name;
    addEntry(e);
}

// take() comes before the copying, so the copy includes what has just been typed.
void MachinesDialog::copyMachine() {
    const Entry* from = shown();
    if (!from || !take())
        return;
    const auto name = askName(QStringLiteral("Name of the copy of %1:").arg(from->machine.name),
                              QStringLiteral("%1 copy").arg(from->machine.name), -1);
    if (!name)
        return;
    // The stored name stays empty, because the copy is not in the settings yet and accept() has no
    // old name to remove for it. The help texts go along.
    Entry e{shown()->machine, QString(), shown()->codes};
    e.machine.name = *name;
    addEntry(e);
}

void MachinesDialog::renameMachine() {
    Entry* e = shown();
    if (!e || !take())
        return;
    const QString old = e->machine.name;
    const auto name = askName(QStringLiteral("New name of %1:").arg(old), old, m_shown);
    if (!name || *name == old)
        return;
    // storedName is left alone, which is how accept() finds the old name. The machine in use is
    // kept by name, so it has to follow.
    e->machine.name = *name;
    if (m_inUse == old)
        m_inUse = *name;
    fillList(*name);
}

// Does without take(): an invalid number must not keep a machine from being deleted.
void MachinesDialog::deleteMachine() {
    const Entry* e = shown();
    if (!e)
        return;
    if (!m_prompts.askYesNo(QStringLiteral("Delete the machine %1?").arg(e->machine.name)))
        return;
    // The stored name counts here, since a rename in this dialog has not reached the settings. A
    // machine made in the dialog has none and just leaves the list.
    if (!e->storedName.isEmpty())
        m_removed << e->storedName;
    if (m_inUse == e->machine.name)
        m_inUse.clear();
    const int row = m_shown;
    m_entries.removeAt(row);
    m_shown = -1;
    // Shows the machine that moved up into the row, or the new last one: of A, B and C, deleting B
    // shows C and deleting C shows B.
    fillList(row < m_entries.size() ? m_entries[row].machine.name
             : m_entries.isEmpty()  ? QString()
                                    : m_entries.last().machine.name);
}

// Changes only m_inUse; the settings learn of it in accept().
void MachinesDialog::useChosen() {
    if (!shown() || !take())
        return;
    m_inUse = chosen();
    showInUse();
}

void MachinesDialog::showInUse() {
    // Sets the font of each row either way, so the machine used before loses its bold type.
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        QFont font = item->font();
        font.setBold(item->text() == m_inUse);
        item->setFont(font);
    }
    m_inUseLabel->setText(m_inUse.isEmpty()
                              ? QStringLiteral("In use: none (a common mill's values)")
                              : QStringLiteral("In use: %1").arg(m_inUse));
}

void MachinesDialog::addCode() {
    Entry* e = shown();
    if (!e)
        return;
    const auto code = m_prompts.askText(QStringLiteral("Help on a code"),
                                        QStringLiteral("The G or M code (\"M101\"):"), QString());
    if (!code)
        return;
    const QString key = TapeCodeHelp::normalised(code->trimmed().toLatin1());
    if (key.isEmpty()) {
        m_prompts.error(QStringLiteral("%1 is no G or M code.").arg(code->trimmed()));
        return;
    }
    // Proposes the known description without its first key.size() + 1 characters, three for "M3".
    // When nothing is left, mid() gives an empty proposal.
    const auto text = m_prompts.askText(
        QStringLiteral("Help on a code"), QStringLiteral("What %1 does:").arg(key),
        TapeCodeHelp().describe(key.toLatin1()).mid(key.size() + 1));
    if (!text || text->trimmed().isEmpty())
        return;
    // Replaces a text the machine already had for this code. Only the table is filled again, so
    // numbers typed but not yet stored stay in their fields.
    e->codes.insert(key, text->trimmed());
    fillCodes();
}

// On a row with a built-in text, the answer becomes this machine's own text and hides the built-in
// one for it. A blank answer changes nothing.
void MachinesDialog::editCode() {
    Entry* e = shown();
    const int row = m_codes->currentRow();
    if (!e || row < 0)
        return;
    const QString key = m_codes->item(row, 0)->text();
    const auto text =
        m_prompts.askText(QStringLiteral("Help on a code"),
                          QStringLiteral("What %1 does:").arg(key), m_codes->item(row, 1)->text());
    if (!text || text->trimmed().isEmpty())
        return;
    e->codes.insert(key, text->trimmed());
    fillCodes();
    // Filling the table dropped the selection. The row number still fits, as the code was listed
    // before and keeps its place.
    m_codes->selectRow(row);
}

// A code with a built-in text keeps its row and shows that text again; one that only this machine
// has disappears. On a row that is not bold nothing changes.
void MachinesDialog::removeCode() {
    Entry* e = shown();
    const int row = m_codes->currentRow();
    if (!e || row < 0)
        return;
    e->codes.remove(m_codes->item(row, 0)->text());
    fillCodes();
}

// A refused number keeps the dialog open with nothing written.
void MachinesDialog::accept() {
    if (!take())
        return;
    {
        SettingsBatch batch(m_settings);
        // The old names go first, so that a machine renamed only in its case is not deleted
        // after it is written.
        for (const QString& name : m_removed)
            TapeMachineStore::remove(m_settings, name);
        // All old names go before the first write. If A and B swapped names, removing and writing
        // in a single loop would write B for the first and then remove it as the old name of the
        // second.
        for (const Entry& e : m_entries)
            if (!e.storedName.isEmpty() && e.storedName != e.machine.name)
                TapeMachineStore::remove(m_settings, e.storedName);
        for (const Entry& e : m_entries) {
            TapeMachineStore::write(m_settings, e.machine);
            const QString section = TapeCodeHelp::sectionOf(e.machine.name);
            // Emptied first, or texts removed in the dialog would survive in the section.
            m_settings.DeleteSection(section);
            for (auto it = e.codes.cbegin(); it != e.codes.cend(); ++it)
                m_settings.WriteText(section, it.key(), it.value());
        }
        // Follows the writes, so the name set here is that of a machine already stored, or empty
        // for none.
        TapeMachineStore::setCurrent(m_settings, m_inUse);
    }
    QDialog::accept();
}
