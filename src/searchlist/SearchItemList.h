#pragma once

#include "searchlist/SearchItem.h"

#include <QString>
#include <QVector>

/// The live search list: item texts with their check marks, addressed by position from 0.
///
/// Rows are kept as their item texts, so a text that does not follow the text form is shown
/// and stored unchanged; the fields are parsed from it where they are needed.
class SearchItemList {
public:
    struct Row {
        QString text;
        bool checked = false;
        bool operator==(const Row&) const = default;
    };

    SearchItemList() = default;
    /// The 37 built-in items with their built-in check marks.
    static SearchItemList builtIn();

    int count() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    bool contains(int row) const { return row >= 0 && row < count(); }

    QString text(int row) const { return m_rows.at(row).text; }
    bool isChecked(int row) const { return m_rows.at(row).checked; }
    /// The row's fields, parsed from its text, with its check mark.
    SearchItem item(int row) const;
    const QVector<Row>& rows() const { return m_rows; }

    void setText(int row, const QString& text) { m_rows[row].text = text; }
    void setChecked(int row, bool checked) { m_rows[row].checked = checked; }
    void append(const QString& text, bool checked) { m_rows.append(Row{text, checked}); }
    void insert(int row, const QString& text, bool checked);
    void remove(int row) { m_rows.removeAt(row); }
    void move(int from, int to) { m_rows.move(from, to); }
    void clear() { m_rows.clear(); }

    bool operator==(const SearchItemList&) const = default;

private:
    QVector<Row> m_rows;
};
