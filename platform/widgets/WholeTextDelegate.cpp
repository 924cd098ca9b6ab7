/*
 * Paints cells through QStyledItemDelegate, but switches right-aligned cells to cutting text at
 * the left. For tooltips it measures the text against the room the style gives it, and shows the
 * whole text only when it does not fit, unless the model has its own tooltip.
 */
#include "platform/widgets/WholeTextDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace cw {

WholeTextDelegate::WholeTextDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void WholeTextDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // "…000,000.00" still says which amount it is not; "98,000,000,0…" reads as a smaller one.
    if (option->displayAlignment & Qt::AlignRight)
        option->textElideMode = Qt::ElideLeft;
}

bool WholeTextDelegate::isCut(const QStyleOptionViewItem& option) {
    // Empty text is never cut, and wrapped text is not measured against a single line's width.
    if (option.text.isEmpty() || (option.features & QStyleOptionViewItem::WrapText))
        return false;
    const QWidget* widget = option.widget;
    // Without a widget, the application style is used.
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &option, widget);
    // The style keeps a margin on either side of the text inside that room.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // Example: 80 px of room and a 3 px margin leave 74; a text 75 px wide counts as cut.
    return option.fontMetrics.horizontalAdvance(option.text) > room.width() - 2 * margin;
}

bool WholeTextDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) {
    // Other events, invalid indexes and cells whose model gives a tooltip go to the base class.
    if (event->type() != QEvent::ToolTip || !index.isValid() || index.data(Qt::ToolTipRole).isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem cell = option;
    // Fills text, font and alignment the way painting does, so the measurement matches the drawn
    // cell.
    initStyleOption(&cell, index);
    if (!isCut(cell)) {
        // Hides any tooltip still open from another cell.
        QToolTip::hideText();
        return false;
    }
    // Passing the cell rectangle hides the tooltip once the pointer leaves that cell.
    QToolTip::showText(event->globalPos(), cell.text, view->viewport(), option.rect);
    return true;
}

} // namespace cw
