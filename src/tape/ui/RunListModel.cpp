/*
 * Shows one of two lists of a shared plot, chosen for good at construction, and makes each row's
 * text from the plot when the view asks for it.
 */
#include "tape/ui/RunListModel.h"

RunListModel::RunListModel(Rows rows, QObject* parent) : QAbstractListModel(parent), m_rows(rows) {}

void RunListModel::setPlot(std::shared_ptr<const TapePlot> plot) {
    beginResetModel();
    // The row count comes straight from the plot, so the exchange must stay between the two reset
    // calls.
    m_plot = std::move(plot);
    endResetModel();
}

int RunListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_plot)
        return 0;
    return int(m_rows == Rows::Tools ? m_plot->run.tools.size() : m_plot->run.diagnostics.size());
}

// Checks nothing: a plot must be set and the row must lie below rowCount(), as data() makes sure
// before calling.
int RunListModel::lineOf(int row) const {
    return m_rows == Rows::Tools ? m_plot->run.tools[std::size_t(row)].line
                                 : m_plot->run.diagnostics[std::size_t(row)].line;
}

QVariant RunListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == LineRole)
        return lineOf(index.row());
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const std::size_t row = std::size_t(index.row());
    if (m_rows == Rows::Tools) {
        const TapeRun::ToolChange& t = m_plot->run.tools[row];
        QString text = QStringLiteral("T%1  line %2").arg(t.tool).arg(t.line + 1);
        if (!t.comment.isEmpty())
            text += QStringLiteral("  ") + t.comment;
        return text;
    }
    const TapeRun::Diagnostic& d = m_plot->run.diagnostics[row];
    return QStringLiteral("%1: %2").arg(d.line + 1).arg(d.message);
}
