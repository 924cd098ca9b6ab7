#pragma once

#include <QTableView>

namespace cw {

class DataGridHeader;

// The frozen columns of a DataGrid: a second view laid over the grid's left edge, on the same
// model and selection, showing only the first columns and scrolling up and down with the grid but
// never sideways. It never keeps the keyboard: the grid does, and hands it edits of frozen cells.
class DataGridFrozenView final : public QTableView {
    Q_OBJECT
public:
    explicit DataGridFrozenView(QWidget* grid);

    DataGridHeader* header() const { return m_header; }
    // Shows the grid's model with its selection, rows and vertical scrolling.
    void follow(QTableView* grid);
    // Opens an editor on a frozen cell for the grid.
    bool startEdit(const QModelIndex& index, EditTrigger trigger, QEvent* event);

signals:
    // The editor of a frozen cell was left with Tab or Enter: the grid moves on.
    void editMoveRequested(QAbstractItemDelegate::EndEditHint hint);
    void doubleClickedAnywhere();

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QWidget* m_grid;
    DataGridHeader* m_header;
};

} // namespace cw
