/*
 * Gives assistive technology a table view of the preview grid. GridAccessible stands for the grid
 * and creates one CellAccessible per place on first request; this covers the header row (row -1),
 * the header column (column -1) and the corner. Each cell is registered with QAccessible and
 * cached under its place, so the same place always returns the same interface, and the grid's
 * destructor deletes them all. A cell stores only the grid and its coordinates and reads the model
 * on every call. installImportGridAccessibility installs the factory that hands out
 * GridAccessible.
 */
#include "main/journal/import/ImportGridAccessible.h"

#include "main/journal/import/ImportGrid.h"
#include "main/journal/import/ImportRowsModel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>

namespace cw::import {

namespace {

// Declared ahead because the cells' header-cell methods cast their parent to it, and those methods
// are defined only after it.
class GridAccessible;

// One cell of the grid, or of its header row (row -1) or header column (column -1).
class CellAccessible final : public QAccessibleInterface,
                             public QAccessibleTableCellInterface,
                             public QAccessibleActionInterface {
public:
    // m_grid is a QPointer, so a cell that outlives the grid reads null and reports itself
    // invalid.
    CellAccessible(ImportGrid* grid, int row, int column) : m_grid(grid), m_row(row), m_column(column) {}

    bool isValid() const override {
        const ImportRowsModel* model = m_grid ? m_grid->rowsModel() : nullptr;
        // Only upper bounds are checked, so -1 header coordinates still pass. A cell stops being
        // valid once a new statement leaves fewer rows than its row.
        return model && m_row < model->rowCount() && m_column < model->columnCount();
    }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_grid); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

    // Only Name and Value have text, and the corner has none. A header-row cell gives its column
    // title, and a header-column cell gives the 1-based row number. An unticked row's tick cell
    // has the Value 不导入 and the Name 导入：不导入.
    QString text(QAccessible::Text t) const override {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
            return QString();
        const ImportRowsModel* model = m_grid->rowsModel();
        if (m_row < 0)
            return m_column < 0 ? QString()
                                : model->headerData(m_column, Qt::Horizontal, Qt::DisplayRole).toString();
        if (m_column < 0)
            return QString::number(m_row + 1);
        const QString value = model->data(index(), Qt::AccessibleTextRole).toString();
        if (t == QAccessible::Value)
            return value;
        // A name that says what the cell is, as a person hears it without looking at the header.
        return model->headerData(m_column, Qt::Horizontal, Qt::DisplayRole).toString() +
               QStringLiteral("：") + value;
    }

    // Header cells have no rectangle. A body cell's rectangle is taken in viewport coordinates and
    // moved to screen coordinates, which is what assistive tools expect.
    QRect rect() const override {
        if (!isValid() || m_row < 0 || m_column < 0)
            return QRect();
        const QRect inView = m_grid->visualRect(index());
        return QRect(m_grid->viewport()->mapToGlobal(inView.topLeft()), inView.size());
    }

    QAccessible::Role role() const override {
        if (m_row < 0)
            return QAccessible::ColumnHeader;
        if (m_column < 0)
            return QAccessible::RowHeader;
        return m_column == ImportRowsModel::kTick ? QAccessible::CheckBox : QAccessible::Cell;
    }

    // Header cells report an empty state. Focus counts only when the grid itself has focus and
    // this cell is its current index.
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid() || m_row < 0 || m_column < 0)
            return s;
        s.selectable = true;
        s.focusable = true;
        s.selected = isSelected();
        s.focused = m_grid->hasFocus() && m_grid->currentIndex() == index();
        if (m_column == ImportRowsModel::kTick) {
            s.checkable = true;
            // The checked state is read from the model's tick list, which is the same source the
            // drawn check box uses.
            s.checked = m_grid->rowsModel()->isTicked(m_row);
        }
        return s;
    }

    // Any other interface type gives null, so a cell offers no text-editing or value interfaces.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // ---- table cell ----
    bool isSelected() const override {
        return isValid() && m_row >= 0 && m_column >= 0 && m_grid->selectionModel() &&
               m_grid->selectionModel()->isSelected(index());
    }
    // Both header lookups need GridAccessible's child numbering, so they are defined after that
    // class.
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // ---- actions: the tick cell toggles its row's tick ----
    QStringList actionNames() const override {
        return isTickCell() ? QStringList{toggleAction()} : QStringList();
    }
    void doAction(const QString& actionName) override {
        if (isTickCell() && actionName == toggleAction())
            m_grid->rowsModel()->toggle(m_row);
    }
    QStringList keyBindingsForAction(const QString& actionName) const override {
        return isTickCell() && actionName == toggleAction() ? QStringList{QStringLiteral("Space")}
                                                            : QStringList();
    }

private:
    bool isTickCell() const { return isValid() && m_row >= 0 && m_column == ImportRowsModel::kTick; }
    QModelIndex index() const { return m_grid->rowsModel()->index(m_row, m_column); }

    QPointer<ImportGrid> m_grid;
    int m_row;
    int m_column;
};

// The grid as a table. Its children are numbered as the toolkit numbers a table view's: the
// header row first (a corner, then one per column), then per row its header and its cells.
class GridAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(ImportGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

    // The cache holds ids, not pointers. Each registered cell is deleted by its id here, so the
    // cells live exactly as long as the grid's interface.
    ~GridAccessible() override {
        for (QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // With 3 rows and 8 columns this gives 4 × 9 = 36 children: the corner, the column headers,
    // and for each row its header and its cells.
    int childCount() const override { return (rowCount() + 1) * (columnCount() + 1); }

    QAccessibleInterface* child(int index) const override {
        const int width = columnCount() + 1;
        if (index < 0 || index >= childCount())
            return nullptr;
        // Index to place: with 8 columns the width is 9, so index 10 is 10/9−1 = 0 and 10%9−1 = 0,
        // cell (0, 0). Index 0 is the corner (−1, −1) and index 9 is row 0's header.
        return cell(index / width - 1, index % width - 1);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const QAccessibleTableCellInterface* c =
            const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        if (!c)
            return -1;
        // The inverse of child: cell (0, 0) with 8 columns gives 1 × 9 + 0 + 1 = 10. The
        // const_cast is needed because tableCellInterface is not const.
        return (c->rowIndex() + 1) * (columnCount() + 1) + c->columnIndex() + 1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        // The point arrives in screen coordinates and is moved into the viewport. A point on a
        // header or on empty space gives no index and therefore null.
        const QPoint at = grid()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = grid()->indexAt(at);
        return index.isValid() ? cell(index.row(), index.column()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = grid()->currentIndex();
        return current.isValid() ? cell(current.row(), current.column()) : nullptr;
    }

    // ---- table ----
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Header places are left out here, unlike child, which also reaches the header row and the
    // header column.
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        return cell(row, column);
    }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    // The grid selects a single whole row, so this gives that row's cells or nothing.
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        if (QItemSelectionModel* selection = grid()->selectionModel()) {
            for (const QModelIndex& index : selection->selectedIndexes())
                cells.append(cell(index.row(), index.column()));
        }
        return cells;
    }
    QString columnDescription(int column) const override {
        return model() ? model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
    }
    QString rowDescription(int row) const override { return QString::number(row + 1); }
    // Columns are never selected because the grid only selects rows. The column selection calls
    // below do nothing and return false.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return model() ? model()->columnCount() : 0; }
    int rowCount() const override { return model() ? model()->rowCount() : 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override {
        QList<int> rows;
        if (QItemSelectionModel* selection = grid()->selectionModel()) {
            for (const QModelIndex& index : selection->selectedRows())
                rows.append(index.row());
        }
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override {
        return grid()->selectionModel() && grid()->selectionModel()->isRowSelected(row, QModelIndex());
    }
    bool selectRow(int row) override {
        if (row < 0 || row >= rowCount())
            return false;
        grid()->selectRow(row);
        return true;
    }
    bool selectColumn(int) override { return false; }
    // Clearing the whole selection removes only this row, because at most one row is ever
    // selected.
    bool unselectRow(int row) override {
        if (!isRowSelected(row))
            return false;
        grid()->clearSelection();
        return true;
    }
    bool unselectColumn(int) override { return false; }
    // Cells read the model live and check their place on every use: nothing to rebuild.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    ImportGrid* grid() const { return static_cast<ImportGrid*>(widget()); }
    const ImportRowsModel* model() const { return grid()->rowsModel(); }

    QAccessibleInterface* cell(int row, int column) const {
        // Row+1 goes in the high 32 bits and column+1 in the low 32 bits, so the −1 headers become
        // 0. Row 2, column 3 becomes (3 << 32) | 4.
        const quint64 key = (quint64(quint32(row + 1)) << 32) | quint32(column + 1);
        if (const auto found = m_cells.constFind(key); found != m_cells.constEnd())
            return QAccessible::accessibleInterface(*found);
        // The cell is created on first request and registered; the registry's id is what gets
        // cached.
        auto* made = new CellAccessible(grid(), row, column);
        m_cells.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    // Mutable because cells are created lazily from const accessors such as child and cellAt.
    mutable QHash<quint64, QAccessible::Id> m_cells;
};

QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const {
    auto* table = static_cast<GridAccessible*>(parent());
    // A body cell's column header is child column+1 in the header row. Cells of the header row
    // have no column header.
    return table && m_row >= 0 ? QList<QAccessibleInterface*>{table->child(m_column + 1)}
                               : QList<QAccessibleInterface*>();
}

QList<QAccessibleInterface*> CellAccessible::rowHeaderCells() const {
    auto* table = static_cast<GridAccessible*>(parent());
    // A row's header is the first child of that row's stretch: row 0 with 8 columns is child 9.
    return table && m_column >= 0
               ? QList<QAccessibleInterface*>{table->child((m_row + 1) * (table->columnCount() + 1))}
               : QList<QAccessibleInterface*>();
}

QAccessibleInterface* gridFactory(const QString& className, QObject* object) {
    // The factory receives the class name with its namespace. qobject_cast confirms the object
    // before the interface is built, and every other widget gets null so the toolkit's own
    // interfaces apply.
    if (className == QLatin1String("cw::import::ImportGrid")) {
        if (auto* grid = qobject_cast<ImportGrid*>(object))
            return new GridAccessible(grid);
    }
    return nullptr;
}

} // namespace

void installImportGridAccessibility() {
    // A function-local static is initialised exactly once, so the factory is installed once
    // however many grids call this.
    static const bool installed = [] {
        QAccessible::installFactory(gridFactory);
        return true;
    }();
    (void)installed;
}

} // namespace cw::import
