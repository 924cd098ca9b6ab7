#pragma once

#include <QStyledItemDelegate>

namespace cw {

// Draws the cells of a list or grid so that no cell hides what it holds: a cell aligned to the
// right (an amount) that is too narrow loses the start of its text rather than its end, and any
// cell whose text is cut shows the whole text as its tooltip.
class WholeTextDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit WholeTextDelegate(QObject* parent = nullptr);

    // Whether the text of the cell drawn with `option` (as initStyleOption fills it) is cut.
    static bool isCut(const QStyleOptionViewItem& option);

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace cw
