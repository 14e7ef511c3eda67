#pragma once

#include <QDialog>

/// The rename dialog: made hidden at start, shown from the tab menu's "Rename".
class TRName : public QDialog {
    Q_OBJECT
public:
    explicit TRName(QWidget* parent = nullptr);
};
