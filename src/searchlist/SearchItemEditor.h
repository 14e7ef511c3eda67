#pragma once

#include "searchlist/SearchItem.h"

#include <optional>

class SearchItemList;

/// The editing rules of the search-item editor over the live list: add, change, delete,
/// check all, sort and move by dragging, with the current item they act on.
///
/// The current item is a row position. It is set by a click in the list and by add, and
/// stays as it is while rows come and go, so it may lie beyond the last row; change and
/// delete then do nothing, as they do before any row was made current.
class SearchItemEditor {
public:
    explicit SearchItemEditor(SearchItemList& list) : m_list(list) {}

    SearchItemList& list() const { return m_list; }

    /// The current item's position, or -1 before any row was clicked or added.
    int current() const { return m_current; }
    bool hasCurrentRow() const;
    /// A click on a row: it becomes the current item; its fields (check mark clear).
    SearchItem click(int row);

    /// Adds the fields as a new row, checked, at the end or in its sorted place while sorted;
    /// the new row becomes current. Returns its position.
    int add(const SearchItem& fields);

    struct Change {
        enum class Kind { None, Deleted, Replaced } kind = Kind::None;
        int row = -1; ///< the replaced row
    };
    /// An empty name deletes the current row (the current position stays); otherwise the
    /// fields replace it in place, also while sorted, and it is checked.
    Change change(const SearchItem& fields);

    /// Deletes the current row. Returns the row to select next (the one before, -1 after
    /// the first row), or nullopt when there was no current row to delete.
    std::optional<int> deleteCurrent();

    void setAllChecked(bool checked);

    bool sorted() const { return m_sorted; }
    /// Sorted keeps the rows in alphabetical order of their text, case ignored; turning it
    /// off keeps the order they have. Check marks go with their rows.
    void setSorted(bool sorted);

    /// Takes row from out and puts it in at the position of row onto, counted before it was
    /// taken out (onto beyond the last row or -1: the end). Sorting is switched off; the
    /// current item stays the same item at its new position. Returns
    /// the row's new position, or -1 when from is no row.
    int drop(int from, int onto);

private:
    int sortedPlace(const QString& text) const;

    SearchItemList& m_list;
    int m_current = -1;
    bool m_sorted = false;
};
