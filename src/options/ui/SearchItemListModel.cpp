/*
 * Presents a search list it does not own as flat, checkable rows, reading through to the list on
 * each call, so the list must outlive the model.
 */
#include "options/ui/SearchItemListModel.h"

#include "searchlist/SearchItemList.h"

SearchItemListModel::SearchItemListModel(SearchItemList& list, QObject* parent)
    : QAbstractListModel(parent), m_list(list) {}

int SearchItemListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_list.count();
}

QVariant SearchItemListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !m_list.contains(index.row()))
        return {};
    if (role == Qt::DisplayRole)
        return m_list.text(index.row());
    if (role == Qt::CheckStateRole)
        return m_list.isChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool SearchItemListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !m_list.contains(index.row()))
        return false;
    // Only Qt::Checked (2) sets the mark; 0 and the partial state 1 both clear it.
    m_list.setChecked(index.row(), value.toInt() == Qt::Checked);
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags SearchItemListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

void SearchItemListModel::reload() {
    // The list has already changed when this runs, so nothing happens between the two calls; they
    // make attached views drop their selection and read the rows again.
    beginResetModel();
    endResetModel();
}
