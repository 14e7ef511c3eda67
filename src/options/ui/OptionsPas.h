#pragma once

#include <QDialog>

/// The options dialog: made hidden at start, shown modally from the View menu.
class TOptionsForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsForm(QWidget* parent = nullptr);
};
