#pragma once

#include "findreplace/FindRequest.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

/// The modeless Find dialog ("FindDialog1") or Replace dialog ("ReplaceDialog1"). It lives as
/// long as the main window and keeps its texts and options from one opening to the next.
///
/// The find text is held apart from the field, as the dialog's buffer: a button press copies
/// the field into it, setFindText writes it, and the field takes it only when the dialog is
/// opened while hidden. So setting the text of an open dialog changes nothing the user sees.
class FindReplaceDialog : public QDialog {
    Q_OBJECT

public:
    enum class Mode { Find, Replace };
    static constexpr int MaxTextLength = 255;

    FindReplaceDialog(Mode mode, QWidget* parent);

    Mode mode() const { return m_mode; }
    /// The find text as last set or last searched for.
    QString findText() const { return m_findText; }
    void setFindText(const QString& text);
    QString replaceText() const;
    bool matchCase() const;
    bool wholeWord() const;
    /// The find text with this dialog's options.
    FindRequest request() const;

    /// Shows the dialog with its find text in the field, or only brings it to the front when
    /// it is open already.
    void openDialog();

Q_SIGNALS:
    void findNextClicked();
    /// Replace (all false) or Replace All (all true).
    void replaceClicked(bool all);
    void helpClicked();

private:
    void takeField();

    Mode m_mode;
    QString m_findText;
    QLineEdit* m_findEdit = nullptr;
    QLineEdit* m_replaceEdit = nullptr;
    QCheckBox* m_wholeWord = nullptr;
    QCheckBox* m_matchCase = nullptr;
};
