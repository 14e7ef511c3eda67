/*
 * Shortens item texts before the style draws them. paint measures the room the style leaves for
 * text, has elided cut the text to it, and hands the result to the style.
 */
#include "views/ui/PathElideDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

QString PathElideDelegate::elided(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const qsizetype cut = std::max(text.lastIndexOf(u'/'), text.lastIndexOf(u'\\'));
    // For "/home/a/jobs/BRKT100.lst" the cut is at 12: "/home/a/jobs" is shortened and
    // "/BRKT100.lst" added whole. A separator at the very start or end leaves no such split.
    if (cut > 0 && cut + 1 < text.size()) {
        const QString name = text.mid(cut);
        const int room = width - metrics.horizontalAdvance(name);
        if (room > metrics.horizontalAdvance(QStringLiteral("/\u2026")))
            return metrics.elidedText(text.left(cut), Qt::ElideMiddle, room) + name;
        // Too little room for any folder, so the name stands alone, itself cut if need be.
        return metrics.elidedText(text.mid(cut + 1), Qt::ElideMiddle, width);
    }
    return metrics.elidedText(text, Qt::ElideMiddle, width);
}

void PathElideDelegate::initStyleOption(QStyleOptionViewItem* option,
                                        const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->textElideMode = Qt::ElideMiddle;
}

void PathElideDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
    // The style's own margin on either side of the text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
    opt.text = elided(opt.text, opt.fontMetrics, textRect.width() - 2 * margin);
    // Drawn by the style directly, since the base class's paint would fetch the full text from the
    // index again.
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
}
