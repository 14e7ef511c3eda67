#pragma once

#include "searchlist/ScanResult.h"

#include <QAbstractListModel>

/// The results list as a flat model over the hits of the last scan; node texts are made only
/// for the rows the view asks for.
class SearchResultsModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    /// Replaces all rows at once.
    void setResult(ScanResult result);
    void clear() { setResult(ScanResult()); }
    const ScanResult& result() const { return m_result; }
    QString nodeText(int row) const { return m_result.nodeText(row); }
    /// The picture every node shows (the first of the list's image set).
    void setNodeImage(const QVariant& image) { m_nodeImage = image; }

private:
    ScanResult m_result;
    QVariant m_nodeImage;
};
