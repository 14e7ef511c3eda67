#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

/// "Pelmar Editor Quick Tips.": one tip at a time, paged both ways with wrapping; "&OK" moves
/// on by one and closes, so the next opening shows the following tip.
class TipsDialog : public QDialog {
    Q_OBJECT
public:
    /// showAtStartup: the setting as it is, which the box shows.
    TipsDialog(const QStringList& tips, int position, bool showAtStartup = true,
               QWidget* parent = nullptr);

    int position() const { return m_position; }
    bool showAtStartup() const;
    QString shownTip() const;

    QPushButton* okButton() const { return m_ok; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* previousButton() const { return m_previous; }
    QCheckBox* startupBox() const { return m_startup; }

private:
    void show(int position);

    QStringList m_tips;
    int m_position = 0;
    QLabel* m_text;
    QPushButton* m_ok;
    QPushButton* m_next;
    QPushButton* m_previous;
    QCheckBox* m_startup;
};
