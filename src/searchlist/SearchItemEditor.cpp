/*
 * Edits the list of search items by row, turning fields into item texts and back, as the list
 * holds texts. m_current is the row last clicked or added, and drop adjusts it when rows move;
 * change and deleteCurrent act on it and do nothing when the list has no such row.
 */
#include "searchlist/SearchItemEditor.h"

#include "searchlist/SearchItemList.h"

#include <algorithm>

namespace {

bool lessText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

bool SearchItemEditor::hasCurrentRow() const {
    return m_list.contains(m_current);
}

SearchItem SearchItemEditor::click(int row) {
    m_current = row;
    return ParseItemText(m_list.text(row));
}

int SearchItemEditor::sortedPlace(const QString& text) const {
    const auto& rows = m_list.rows();
    // The binary search relies on the rows being in lessText order; a text equal to others goes
    // after them.
    const auto at = std::upper_bound(
        rows.begin(), rows.end(), text,
        [](const QString& t, const SearchItemList::Row& r) { return lessText(t, r.text); });
    return int(at - rows.begin());
}

int SearchItemEditor::add(const SearchItem& fields) {
    const QString text = BuildItemText(fields);
    const int row = m_sorted ? sortedPlace(text) : m_list.count();
    m_list.insert(row, text, true);
    m_current = row;
    return row;
}

SearchItemEditor::Change SearchItemEditor::change(const SearchItem& fields) {
    if (!hasCurrentRow())
        return {};
    // A cleared name deletes the row instead of storing a nameless item.
    if (fields.name.isEmpty()) {
        m_list.remove(m_current);
        return {Change::Kind::Deleted, -1};
    }
    m_list.setText(m_current, BuildItemText(fields));
    m_list.setChecked(m_current, true);
    return {Change::Kind::Replaced, m_current};
}

std::optional<int> SearchItemEditor::deleteCurrent() {
    if (!hasCurrentRow())
        return std::nullopt;
    m_list.remove(m_current);
    // The row above the deleted one, or -1 when the first went. m_current keeps its number, so it
    // now means the row that moved up, or none if the last was deleted.
    return m_current - 1;
}

void SearchItemEditor::setAllChecked(bool checked) {
    for (int i = 0; i < m_list.count(); ++i)
        m_list.setChecked(i, checked);
}

void SearchItemEditor::setSorted(bool sorted) {
    m_sorted = sorted;
    if (!sorted)
        return;
    // A copy, because the list is cleared before the sorted rows go back in with their check
    // marks.
    QVector<SearchItemList::Row> rows = m_list.rows();
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return lessText(a.text, b.text); });
    m_list.clear();
    for (const auto& r : rows)
        m_list.append(r.text, r.checked);
}

int SearchItemEditor::drop(int from, int onto) {
    // Rows are now placed by hand, so later additions go to the end.
    m_sorted = false;
    if (!m_list.contains(from))
        return -1;
    // A drop outside the rows goes to the end. With row 1 dropped on 4, a current row 3 becomes 2;
    // with 4 dropped on 1, a current row 2 becomes 3.
    const int to = m_list.contains(onto) ? onto : m_list.count() - 1;
    m_list.move(from, to);
    // The current item is the one that was current before: the moved row goes with it, the
    // rows between close up behind it.
    if (m_current == from)
        m_current = to;
    else if (from < m_current && m_current <= to)
        --m_current;
    else if (to <= m_current && m_current < from)
        ++m_current;
    return to;
}
