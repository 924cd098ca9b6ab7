#pragma once

#include "platform/core/Status.h"
#include "platform/datawidgets/DataGridColumn.h"

#include <QAbstractItemDelegate>
#include <QPointer>
#include <QTableView>
#include <vector>

namespace cw::data {
class DataSource;
class Query;
} // namespace cw::data

namespace cw {

class DataGridFindBar;
class DataGridFrozenView;
class DataGridHeader;
class DataGridModel;

// The data grid of the list windows: the rows of a data source's result set in a table, one
// row per listed row, with uniform row heights (no widget per row or per cell, so that lists of
// a hundred thousand rows open and scroll at once).
//
// Columns: without configured columns the grid shows one default column per field, titled with
// the field's name. Configured columns (addColumn) name their field, title, width, alignment,
// value lists and display format (DataGridColumn). Rebuild the columns detached from the data
// (setDataSource(nullptr), then the columns and options, then the data source again).
//
// The grid's current row is the result set's current row, both ways. Typing starts editing in
// place; leaving the row posts it (or drops an untouched new row). Enter moves to the next cell
// as Tab does; Down on the last row, or Tab past the last cell, appends a row where appending is
// allowed; Ctrl+F opens a find bar.
//
// The grid decides nothing for its owner and shows no message of its own: a refused post, append
// or cell text leaves the grid where it was and emits refused() with the reason; Ctrl+Delete where
// deleting is allowed emits deleteRequested(), and asking and deleting are the owner's; leaving
// the grid with the keyboard focus emits exited(), and posting then is the owner's decision.
class DataGrid final : public QTableView {
    Q_OBJECT
public:
    static constexpr int kDefaultRowHeight = 19;

    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void setDataSource(cw::data::DataSource* source);
    cw::data::DataSource* dataSource() const;
    // The result set shown, if any.
    cw::data::Query* query() const;

    // ---- columns ----
    // The configured columns (0 while the grid shows default columns).
    int columnCount() const;
    DataGridColumn* column(int index) const;
    void clearColumns();
    DataGridColumn* addColumn();

    // ---- options ----
    // No editing in the grid at all (nor appending, inserting or deleting).
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    // The height of every row, in pixels; heights below 1 are ignored.
    void setDefaultRowHeight(int pixels);
    int defaultRowHeight() const { return m_rowHeight; }
    // Whether the person may drag the row height (it changes for all rows alike).
    void setRowSizingAllowed(bool allowed);
    bool rowSizingAllowed() const { return m_rowSizing; }
    // Whether a "|" in a column title splits it into levels (see DataGridHeader).
    void setMultiLevelTitles(bool on);
    bool multiLevelTitles() const;
    // Whether the columns are widened or narrowed in proportion to their configured widths so
    // that together they fill the grid's width, whenever the grid or its columns change.
    void setFitColumnsToWidth(bool fit);
    bool fitColumnsToWidth() const { return m_fitColumns; }
    // The number of columns at the left that do not scroll sideways.
    void setFrozenColumnCount(int count);
    int frozenColumnCount() const { return m_frozenCount; }
    // Which row operations the person may start from the grid (all allowed by default).
    void setAllowAppend(bool allowed) { m_allowAppend = allowed; }
    bool allowAppend() const { return m_allowAppend; }
    // Insert adds a new row; the data layer adds rows only at the end.
    void setAllowInsert(bool allowed) { m_allowInsert = allowed; }
    bool allowInsert() const { return m_allowInsert; }
    void setAllowDelete(bool allowed) { m_allowDelete = allowed; }
    bool allowDelete() const { return m_allowDelete; }

    // ---- find ----
    // Opens the find bar (Ctrl+F).
    void openFind();
    // Looks for `text` in the cell texts from the current cell on (see DataGridFindBar).
    bool findNext(const QString& text);
    // Offers on the find bar a button `caption` that closes it and emits findWider() with its text.
    void setWiderFind(const QString& caption);

    // Selects the listed rows whole, beside the current row (rows out of range are passed over);
    // the person's next click selects as ever.
    void selectRows(const std::vector<int>& rows);

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    using QTableView::edit;

signals:
    // The keyboard focus left the grid (its editors and find bar count as the grid).
    void exited();
    // A double click anywhere in the grid's cells.
    void gridDoubleClicked();
    // Something the person did in the grid was refused, and why: leaving a row whose post failed,
    // a row that could not be appended, a cell text its field does not take. The owner words
    // a refusal that comes as a kind alone.
    void refused(const cw::Status& reason);
    // Ctrl+Delete on a row of a list where deleting is allowed.
    void deleteRequested();
    // The find bar's wider search was asked for, with the text to look for.
    void findWider(const QString& text);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    void attachQuery(cw::data::Query* query);
    void currentRowMoved(const QModelIndex& current);
    void followCursor();
    void applyColumnLayout();
    void layoutColumn(int column);
    void fitColumns();
    void scheduleGeometryUpdate();
    void updateFrozenGeometry();
    DataGridFindBar* findBar();
    void updateEditTriggers();
    void continueEditing(QAbstractItemDelegate::EndEditHint hint);
    bool canAppend() const;
    bool appendRow();
    void requestDelete();
    void focusMoved(QWidget* old, QWidget* now);
    bool contains(QWidget* widget) const;
    int firstVisibleColumn() const;
    int lastVisibleColumn() const;

    DataGridModel* m_model;
    DataGridHeader* m_header;
    DataGridFrozenView* m_frozen;
    DataGridFindBar* m_findBar = nullptr; // made on first use
    QPointer<cw::data::DataSource> m_source;
    QMetaObject::Connection m_sourceLink;
    QList<QMetaObject::Connection> m_queryLinks;
    int m_rowHeight = kDefaultRowHeight;
    int m_pendingRowHeight = 0;
    int m_frozenCount = 0;
    bool m_readOnly = false;
    bool m_rowSizing = false;
    bool m_fitColumns = false;
    bool m_allowAppend = true;
    bool m_allowInsert = true;
    bool m_allowDelete = true;
    bool m_syncing = false;
    bool m_takingFocus = false;
    bool m_settingRowHeight = false;
    bool m_geometryPending = false;
    QString m_widerFind;
};

} // namespace cw
