#pragma once

#include "platform/widgets/WholeTextDelegate.h"

namespace cw {

// Draws and edits the cells of a DataGrid (a cut cell shows its whole text, see
// WholeTextDelegate). Memo cells are drawn wrapped over the row's height
// and elided where they do not fit. A column with a pick list is edited in a drop-down of its
// pick texts that stores the matching key (or the text itself when the column has no key list);
// other cells in a line edit. The editor follows the column's input-method setting, and Enter in
// an editor stores the text and moves on to the next cell, as Tab does.
class DataGridDelegate final : public WholeTextDelegate {
    Q_OBJECT
public:
    explicit DataGridDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace cw
