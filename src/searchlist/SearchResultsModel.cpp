/*
 * Answers the view's questions straight from the held scan result, so setResult, the one way in,
 * must announce each swap as a model reset.
 */
#include "searchlist/SearchResultsModel.h"

int SearchResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_result.count();
}

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_result.count())
        return {};
    if (role == Qt::DisplayRole)
        return m_result.nodeText(index.row());
    if (role == Qt::DecorationRole)
        return m_nodeImage;
    return {};
}

Qt::ItemFlags SearchResultsModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

void SearchResultsModel::setResult(ScanResult result) {
    // The reset makes the view drop its indexes and selection, which belong to the old rows.
    beginResetModel();
    m_result = std::move(result);
    endResetModel();
}
