/*
 * Holds the outline's entries for a list view and finds an earlier entry again after they have
 * been replaced, so that a selection can outlive a rebuild.
 */
#include "tape/ui/TapeOutlineModel.h"

#include <cstdlib>

void TapeOutlineModel::setEntries(std::vector<TapeOutline::Entry> entries) {
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

int TapeOutlineModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant TapeOutlineModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(m_entries.size()))
        return {};
    const TapeOutline::Entry& e = m_entries[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return (TapeOutline::nested(e.kind) ? QStringLiteral("    ") : QString()) + e.text;
    case Qt::ToolTipRole:
        return e.endLine > e.line
                   ? QStringLiteral("Lines %1 to %2").arg(e.line + 1).arg(e.endLine + 1)
                   : QStringLiteral("Line %1").arg(e.line + 1);
    case Qt::UserRole:
        return e.line;
    default:
        return {};
    }
}

int TapeOutlineModel::rowLike(const TapeOutline::Entry& entry) const {
    int best = -1;
    for (int i = 0; i < int(m_entries.size()); ++i) {
        const TapeOutline::Entry& e = m_entries[size_t(i)];
        // Equal texts can occur more than once, so the nearest line wins: for an entry last at 30,
        // matches at 10 and 40 give the one at 40. At equal distance the strict comparison keeps
        // the earlier row.
        if (e.kind == entry.kind && e.text == entry.text &&
            (best < 0 ||
             std::abs(e.line - entry.line) < std::abs(m_entries[size_t(best)].line - entry.line)))
            best = i;
    }
    return best;
}
