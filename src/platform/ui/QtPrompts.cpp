/*
 * Shows each question of the program as a modal box or dialog and turns the outcome into a plain
 * value, where an empty optional means the user cancelled. Messages pass through NativeName::shown
 * before display, and names picked in the file and folder dialogs pass through
 * NativeName::resolved on the way back. Opening and saving share runFileDialog, which builds the
 * filter list, shows the dialog until the chosen folder exists and reports the filter by its
 * number counted from 1.
 */
#include "platform/ui/QtPrompts.h"

#include "platform/NativeFile.h"
#include "platform/NativeName.h"
#include "platform/ui/ColorForm.h"
#include "platform/ui/FontColorDialog.h"
#include "platform/ui/FontForm.h"
#include "platform/ui/GoToLineDialog.h"
#include "platform/ui/RecoveryDialog.h"
#include "platform/ui/RenumberDialog.h"
#include "platform/ui/TipsDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace {

const QString kAppTitle = QStringLiteral("Pelmar Editor");

} // namespace

// The QPointer turns null when its widget is destroyed, so a dead parent is never used. The result
// can still be null when no window is active, and the box then has no parent.
QWidget* QtPrompts::parentWidget() const {
    return m_parent ? m_parent.data() : QApplication::activeWindow();
}

Prompts::Answer QtPrompts::confirm(const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), NativeName::shown(text),
                    QMessageBox::NoButton, parentWidget());
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    // Escape and the window's close button count as Cancel, so dismissing the box never reads as a
    // No.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    if (box.clickedButton() == no)
        return Answer::No;
    return Answer::Cancel;
}

void QtPrompts::notice(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, kAppTitle, NativeName::shown(text), QMessageBox::Ok,
                    parentWidget());
    box.exec();
}

bool QtPrompts::askYesNo(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, kAppTitle, NativeName::shown(text), QMessageBox::NoButton,
                    parentWidget());
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // With no Cancel here, Escape and closing the box count as No, and false covers both.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

bool QtPrompts::tips(const QStringList& tips, int& position, bool showAtStartup) {
    TipsDialog dialog(tips, position, showAtStartup, parentWidget());
    dialog.exec();
    // The position is written back however the dialog was closed, so the caller's value follows
    // the paging even without OK.
    position = dialog.position();
    return dialog.showAtStartup();
}

void QtPrompts::error(const QString& text) {
    QMessageBox box(QMessageBox::Critical, kAppTitle, NativeName::shown(text), QMessageBox::Ok,
                    parentWidget());
    box.exec();
}

QString QtPrompts::nameFilter(const QString& labelAndPattern) {
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QString label = labelAndPattern.section(QLatin1Char('|'), 0, 0).trimmed();
    const QString pattern = labelAndPattern.section(QLatin1Char('|'), 1);
    const QStringList patterns =
        pattern.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts);
    if (patterns.isEmpty())
        return label;
    const QString listed = QStringLiteral("(") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    // A label that lists its own patterns is kept as written, blanks inside it included.
    if (label.endsWith(listed))
        return label;
    label.remove(trailingPatterns);
    return label + QLatin1Char(' ') + listed;
}

// The request must outlive the call, as the Help button's handler refers to it; that holds because
// exec() blocks until the dialog is done. The result is empty when the user cancels or nothing is
// selected.
std::optional<Prompts::FileDialogResult> QtPrompts::runFileDialog(const FileDialogRequest& r,
                                                                  bool save) {
    QFileDialog dialog(parentWidget(), r.title, r.initialDir);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet and ignores the request for several files;
    // opening insists on existing ones.
    dialog.setFileMode(save         ? QFileDialog::AnyFile
                       : r.multiple ? QFileDialog::ExistingFiles
                                    : QFileDialog::ExistingFile);
    if (save && !r.confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters;
    for (const QString& f : r.filters)
        filters << nameFilter(f);
    if (!filters.isEmpty()) {
        // The dialog squeezes the blanks of a filter; its own file-type list is given the
        // labels back as written (the filters themselves stay the dialog's).
        QStringList squeezed;
        for (const QString& f : filters)
            squeezed << f.simplified();
        dialog.setNameFilters(squeezed);
        // The filter index counts from 1, so 2 selects squeezed[1]. Anything outside 1 to the
        // number of filters leaves the dialog's own first choice.
        if (r.filterIndex >= 1 && r.filterIndex <= filters.size())
            dialog.selectNameFilter(squeezed[r.filterIndex - 1]);
        // The combo box is found by the object name Qt gives it in its own dialog; a native dialog
        // may have none, and the squeezed labels then stay. The count is compared so that labels
        // are not written onto a list that does not match.
        if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            types && types->count() == filters.size())
            for (int i = 0; i < filters.size(); ++i)
                types->setItemText(i, filters[i]);
    }
    QString suffix = r.defaultSuffix;
    // Leading dots are dropped, so ".src" and "src" both give "src".
    while (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    if (!suffix.isEmpty())
        dialog.setDefaultSuffix(suffix);
    if (!r.fileName.isEmpty())
        dialog.selectFile(r.fileName);
    if (r.help) {
        // Only the program's own dialog can carry a Help button.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
            QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
            help->setObjectName(QStringLiteral("HelpButton"));
            // Without this the button could become the one that Enter presses, and Enter in the
            // name field would open the help.
            help->setAutoDefault(false);
            QObject::connect(help, &QPushButton::clicked, &dialog, [&r] { r.help(); });
        }
    }

    // Each round shows the same dialog again, so after the warning the user finds the folder and
    // name still there to correct. The loop ends with a cancel or a first file whose folder
    // exists.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        // The dialog reads a byte of a name that is not UTF-8 as U+FFFD: the file is found again.
        QStringList files = dialog.selectedFiles();
        for (QString& file : files)
            file = NativeName::resolved(file);
        const QFileInfo first(files.first());
        if (NativeFile::isFolder(first.absolutePath())) {
            // The dialog may report a filter as written or squeezed, so the exact text is tried
            // first, then the squeezed text, then both sides squeezed. Of two filters that differ
            // in blanks alone, the first match wins.
            qsizetype index = filters.indexOf(dialog.selectedNameFilter());
            if (index < 0)
                index = filters.indexOf(dialog.selectedNameFilter().simplified());
            if (index < 0)
                for (qsizetype i = 0; i < filters.size() && index < 0; ++i)
                    if (filters[i].simplified() == dialog.selectedNameFilter().simplified())
                        index = i;
            // The position becomes a number counted from 1 again: the third filter, at index 2, is
            // reported as 3. With no match the caller's own number is returned unchanged.
            return FileDialogResult{files, index >= 0 ? int(index) + 1 : r.filterIndex};
        }
        // The file dialog of this platform lets a name in a missing folder through.
        QMessageBox box(QMessageBox::Warning, r.title.isEmpty() ? kAppTitle : r.title,
                        NativeName::shown(first.absolutePath()) +
                            QStringLiteral("\nThe folder does not exist."),
                        QMessageBox::Ok, &dialog);
        box.exec();
    }
}

std::optional<Prompts::FileDialogResult> QtPrompts::openFiles(const FileDialogRequest& r) {
    return runFileDialog(r, false);
}

std::optional<Prompts::FileDialogResult> QtPrompts::saveFile(const FileDialogRequest& r) {
    return runFileDialog(r, true);
}

std::optional<QString> QtPrompts::chooseFolder(const QString& title, const QString& caption,
                                               const QString& start) {
    // An empty title is replaced by the caption, which then is not repeated as the label above the
    // folder list.
    QFileDialog dialog(parentWidget(), title.isEmpty() ? caption : title, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!caption.isEmpty() && !title.isEmpty())
        dialog.setLabelText(QFileDialog::LookIn, caption);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return NativeName::resolved(dialog.selectedFiles().first());
}

std::optional<StoredFont> QtPrompts::chooseFont(const StoredFont& initial) {
    // The dialog is given this object too, so that it can ask its own questions through the same
    // prompts.
    FontColorDialog dialog(initial, *this, parentWidget());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen();
}

std::optional<int> QtPrompts::goToLine(int current, int last) {
    GoToLineDialog dialog(current, last, parentWidget());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.line();
}

std::optional<Prompts::RenumberChoice> QtPrompts::renumber(const RenumberChoice& initial) {
    RenumberDialog dialog(initial, parentWidget());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

std::optional<QString> QtPrompts::askText(const QString& title, const QString& label,
                                          const QString& initial) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parentWidget(), title, label, QLineEdit::Normal, initial, &ok);
    // The flag tells a cancel from an empty text that was confirmed: the first gives no value, the
    // second an empty string.
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<qint32> QtPrompts::chooseColor(qint32 initial) {
    const QColor chosen = QColorDialog::getColor(ColorForm::toColor(initial), parentWidget());
    // The colour dialog reports a cancel as an invalid colour, which must be caught before it is
    // converted to the stored form.
    if (!chosen.isValid())
        return std::nullopt;
    return ColorForm::fromColor(chosen);
}

QList<Prompts::RecoveryAnswer> QtPrompts::chooseRecovery(const QList<RecoveryOffer>& offers) {
    RecoveryDialog dialog(offers, parentWidget());
    // The dialog's result is not needed, since its answers stand at Later until the user confirms.
    dialog.exec();
    return dialog.answers();
}

void QtPrompts::beep() {
    QApplication::beep();
}

void QtPrompts::errorSound() {
    QApplication::beep();
}
