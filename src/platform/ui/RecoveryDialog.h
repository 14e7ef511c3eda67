#pragma once

#include "platform/Prompts.h"

#include <QDialog>
#include <QList>

class QRadioButton;

/// Offers the documents a run that ended without closing them left behind: each with its
/// path, when its text was kept and how its file stands now, to recover or discard one by one
/// or all at once. Closed without a choice, everything is left for the next start.
class RecoveryDialog : public QDialog {
    Q_OBJECT
public:
    explicit RecoveryDialog(const QList<Prompts::RecoveryOffer>& offers, QWidget* parent = nullptr);

    /// One per offer; Later for all until the dialog is confirmed.
    QList<Prompts::RecoveryAnswer> answers() const { return m_answers; }

    /// The second line of an offer: when it was kept and how its file stands.
    static QString detailText(const Prompts::RecoveryOffer& offer);

    void recoverAll();
    void discardAll();
    void confirm();

private:
    QList<QRadioButton*> m_recover;
    QList<QRadioButton*> m_discard;
    QList<Prompts::RecoveryAnswer> m_answers;
};
