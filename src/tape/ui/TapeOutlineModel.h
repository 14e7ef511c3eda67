#pragma once

#include "tape/TapeOutline.h"

#include <QAbstractListModel>

#include <vector>

/// The outline's entries as a list: each entry's text, the ones under a program indented,
/// the line in the tool tip.
class TapeOutlineModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setEntries(std::vector<TapeOutline::Entry> entries);
    const std::vector<TapeOutline::Entry>& entries() const { return m_entries; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    /// The row of the entry of the same kind and text nearest to line, or -1.
    int rowLike(const TapeOutline::Entry& entry) const;

private:
    std::vector<TapeOutline::Entry> m_entries;
};
