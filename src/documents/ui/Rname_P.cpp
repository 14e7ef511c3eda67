/*
 * Asks for a new name for one file and renames it within its folder. setDocument must come before
 * the dialog is shown, because showing it runs FormShow, which splits the path and fills both
 * fields. OK or Enter then runs Button1Click, which reports the new path through the callback or
 * shows a notice, and closes the dialog either way.
 */
#include "documents/ui/Rname_P.h"

#include "files/FileRename.h"
#include "platform/NativeName.h"
#include "platform/PathRules.h"
#include "platform/Prompts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TRName::TRName(Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      m_prompts(prompts) {
    setObjectName(QStringLiteral("RName"));
    setWindowTitle(QStringLiteral("Rename"));
    setModal(true);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("From:"), this), 0, 0);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    // Plain text keeps a name that looks like markup from being rendered as rich text.
    Label2->setTextFormat(Qt::PlainText);
    grid->addWidget(Label2, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("To:"), this), 1, 0);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(260);
    grid->addWidget(Edit1, 1, 1);
    auto* row = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Neither is the default or the cancel button: Enter and Escape do not press them.
    for (QPushButton* b : {Button1, Button2}) {
        // A button in a QDialog is auto-default unless told otherwise, and Enter in the field
        // could then press it as well as run Button1Click.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    row->addStretch(1);
    row->addWidget(Button1);
    row->addWidget(Button2);
    grid->addLayout(row, 2, 0, 1, 2);
    connect(Button1, &QPushButton::clicked, this, &TRName::Button1Click);
    // Enter in the "To:" field confirms, as OK does.
    connect(Edit1, &QLineEdit::returnPressed, this, &TRName::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TRName::Button2Click);
}

void TRName::setDocument(const QString& path, std::function<void(const QString&)> renamed) {
    m_path = path;
    m_renamed = std::move(renamed);
}

void TRName::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormShow();
}

void TRName::FormShow() {
    m_folder = PathRules::hostFolder(m_path);
    m_name = PathRules::hostFileName(m_path);
    // The shown form is for the fields only; m_name keeps the real name, which the rename needs to
    // find the file.
    const QString name = NativeName::shown(m_name);
    Label2->setText(name);
    Edit1->setText(name);
    // The name is selected without its extension, so that typing replaces the name.
    Edit1->setFocus();
    // For a name of nine characters with an extension of four, the first five are selected.
    Edit1->setSelection(0, int(name.size() - PathRules::extension(name).size()));
}

void TRName::Button1Click() {
    // A byte shown as "\xFF" is that byte again (a name cannot hold a backslash).
    const QString newName = NativeName::fromShown(Edit1->text());
    // Folder and name are joined with nothing between them, so m_folder has to end with its
    // separator.
    const QString oldPath = m_folder + m_name;
    if (renameInFolder(m_folder, m_name, newName)) {
        if (m_renamed)
            m_renamed(m_folder + newName);
    } else {
        m_prompts.notice(QStringLiteral("Cant rename ") + oldPath);
    }
    close();
}

void TRName::Button2Click() {
    close();
}
