#pragma once

#include "searchlist/SearchItemList.h"

#include <QDialog>

/// The options dialog: made hidden at start, shown modally from the View menu.
class TOptionsForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsForm(QWidget* parent = nullptr);

    /// The live search list (the check list ListBox1); the main window reads it by position.
    SearchItemList& searchItems() { return ListBox1; }

private:
    SearchItemList ListBox1 = SearchItemList::builtIn();
};
