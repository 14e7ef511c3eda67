#pragma once

#include <QAbstractListModel>

class SearchItemList;

/// The live search list as a check list: one row per item text, its check mark in front.
class SearchItemListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit SearchItemListModel(SearchItemList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    /// The rows changed behind the model's back.
    void reload();

private:
    SearchItemList& m_list;
};
