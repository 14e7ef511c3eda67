#pragma once

#include <QStyledItemDelegate>

/// Draws an item's text cut in the middle when it does not fit, so that the part that differs
/// stays: a path keeps its file name whole and gives up the middle of its folders
/// ("/home/.../jobs/BRKT100.lst"), a name keeps its start and its extension.
class PathElideDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    /// The text as it is shown in width pixels of the font's metrics.
    static QString elided(const QString& text, const QFontMetrics& metrics, int width);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
