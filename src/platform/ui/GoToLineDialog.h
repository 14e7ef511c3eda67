#pragma once

#include <QDialog>

class QSpinBox;

/// "Go to Line": a line number from 1 to the document's last line, opened on the current one.
/// A number typed past the last line goes to the last line.
class GoToLineDialog : public QDialog {
    Q_OBJECT
public:
    GoToLineDialog(int current, int last, QWidget* parent = nullptr);

    int line() const;
    QSpinBox* lineBox() const { return m_line; }

private:
    QSpinBox* m_line;
    int m_last;
};
