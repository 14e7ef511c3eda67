#pragma once

#include "searchlist/SearchItemEditor.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class SearchItemList;
class SearchItemListModel;
class SearchItemsView;

/// The options dialog's "Search" page: the live search list ListBox1 and the fields that
/// add, change and delete its rows; plus the click mode of the results list (CheckBox5).
/// Every action changes the live list at once; storing it is the dialog's OK.
class SearchItemsPage : public QWidget {
    Q_OBJECT
public:
    SearchItemsPage(SearchItemList& list, QWidget* parent = nullptr);

    /// Shows the live list as it now stands (it may have been replaced since).
    void reload();

    void ListBox1Click();
    void Edit2Change();
    void AddButtonClick();
    void ChangeButtonClick();
    void Delete1Click();
    void SelectAll1Click();
    void ClearAll1Click();
    void Sorted1Click();
    /// A row dragged within the list and dropped on the row onto (-1: below the last).
    void ListBox1DragDrop(int from, int onto);

    /// The list's sorted state ("ListBox1.Sorted"); the menu's check mark is not touched.
    bool listSorted() const { return m_editor.sorted(); }
    void setListSorted(bool sorted);
    int selectedRow() const;
    const SearchItemEditor& editor() const { return m_editor; }

    SearchItemsView* ListBox1;
    QMenu* PopupMenu1;
    QAction* New1;
    QAction* Delete1;
    QAction* Sorted1;
    QAction* SelectAll1;
    QAction* ClearAll1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QPushButton* AddButton;
    QPushButton* ChangeButton;
    QCheckBox* CheckBox5;

private:
    void buildControls();
    SearchItem fields() const;
    void showButtons(bool shown);
    /// Shows the list again and selects row (-1: none) without it counting as a click.
    void showRows(int selected);

    SearchItemEditor m_editor;
    SearchItemListModel* m_model;
    bool m_quiet = false;
};
