#pragma once

#include "tape/TapePlot.h"

#include <QAbstractListModel>

#include <memory>

/// The tool changes or the diagnostics of a plot as a list, each row naming its line; rows
/// are made as they are shown, however many there are.
class RunListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum class Rows { Tools, Diagnostics };
    /// The line (from 0) of a row, as Qt::UserRole.
    static constexpr int LineRole = Qt::UserRole;

    explicit RunListModel(Rows rows, QObject* parent = nullptr);
    void setPlot(std::shared_ptr<const TapePlot> plot);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    /// The line (from 0) of a row.
    int lineOf(int row) const;

private:
    Rows m_rows;
    std::shared_ptr<const TapePlot> m_plot;
};
