/*
 * Rows hold raw text; builtIn() composes it from fields with BuildItemText(), and item() parses it
 * back anew on each call, adding the row's own check mark.
 */
#include "searchlist/SearchItemList.h"

SearchItemList SearchItemList::builtIn() {
    SearchItemList list;
    for (const SearchItem& item : builtInSearchItems())
        list.append(BuildItemText(item), item.checked);
    return list;
}

SearchItem SearchItemList::item(int row) const {
    SearchItem parsed = ParseItemText(m_rows.at(row).text);
    parsed.checked = m_rows.at(row).checked;
    return parsed;
}

void SearchItemList::insert(int row, const QString& text, bool checked) {
    m_rows.insert(row, Row{text, checked});
}
