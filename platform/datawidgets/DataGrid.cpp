/*
 * Shows a Query's rows in a table view and keeps the view's current row and the query's cursor in
 * step in both directions. Moving the selection calls moveTo, and the query's afterScroll moves
 * the selection; m_syncing stops each side from echoing the other. Column widths come from the
 * model's configured columns, and a frozen view laid over the left edge shows the first
 * m_frozenCount columns. Keys that go past the last row append through the query. All rows share
 * one height, and errors from the query or model reach the owner through refused.
 */
#include "platform/datawidgets/DataGrid.h"

#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/datawidgets/DataGridDelegate.h"
#include "platform/datawidgets/DataGridFindBar.h"
#include "platform/datawidgets/DataGridFrozenView.h"
#include "platform/datawidgets/DataGridHeader.h"
#include "platform/datawidgets/DataGridModel.h"
#include "platform/datawidgets/DataGridRowHeader.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>

namespace cw {

using cw::data::DataSetState;
using cw::data::Query;

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent), m_model(new DataGridModel(this)), m_header(new DataGridHeader(this)),
      m_frozen(new DataGridFrozenView(this)) {
    setAccessibleName(QStringLiteral("数据表格"));
    setHorizontalHeader(m_header);
    m_header->setSectionResizeMode(QHeaderView::Interactive);
    setModel(m_model);
    setItemDelegate(new DataGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    // Every row has the same height, set once on the header: no row is ever measured.
    setVerticalHeader(new DataGridRowHeader(this));
    verticalHeader()->setDefaultSectionSize(m_rowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    // The frozen view stays hidden until columns are frozen; layoutColumn shows it.
    m_frozen->follow(this);
    m_frozen->hide();
    updateEditTriggers();

    // When editing ends with Tab inside the frozen view, the move goes through this grid's cursor
    // logic, so frozen and scrolling columns form one tab order.
    connect(m_frozen, &DataGridFrozenView::editMoveRequested, this, &DataGrid::continueEditing);
    connect(m_frozen, &DataGridFrozenView::doubleClickedAnywhere, this, &DataGrid::gridDoubleClicked);
    connect(m_header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        // Only frozen columns are mirrored into the frozen view; any resize can change the frozen
        // width, so geometry is redone every time.
        if (logical < m_frozenCount)
            m_frozen->setColumnWidth(logical, size);
        updateFrozenGeometry();
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int, int, int size) {
        // A dragged row sets the height of all rows, once the drag has settled.
        if (m_settingRowHeight || !m_rowSizing || size == m_rowHeight)
            return;
        // A nonzero pending height means a call is already queued; later drags only replace the
        // value, so one drag applies its last height once.
        const bool scheduled = m_pendingRowHeight != 0;
        m_pendingRowHeight = size;
        if (!scheduled) {
            QTimer::singleShot(0, this, [this] {
                const int height = std::exchange(m_pendingRowHeight, 0);
                setDefaultRowHeight(height);
            });
        }
    });
    // A reset (a new query or new columns) reapplies every width and fits the columns again.
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::applyColumnLayout);
    connect(m_model, &QAbstractItemModel::columnsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                for (int i = first; i <= last; ++i)
                    layoutColumn(i);
                scheduleGeometryUpdate();
            });
    connect(m_model, &DataGridModel::columnChanged, this, [this](int column) {
        layoutColumn(column);
        scheduleGeometryUpdate();
    });
    connect(m_model, &DataGridModel::writeFailed, this, &DataGrid::refused);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DataGrid::currentRowMoved);
    // Watched across the whole application, so the grid can tell when focus leaves it together
    // with its child editors and pop-ups.
    connect(qApp, &QApplication::focusChanged, this, &DataGrid::focusMoved);
}

DataGrid::~DataGrid() {
    // Disconnected here, before the base destructors run, so focus changes while children are
    // destroyed never reach a half-destroyed grid.
    disconnect(qApp, &QApplication::focusChanged, this, &DataGrid::focusMoved);
}

cw::data::DataSource* DataGrid::dataSource() const {
    return m_source;
}

Query* DataGrid::query() const {
    return m_model->query();
}

void DataGrid::setDataSource(cw::data::DataSource* source) {
    // Returns early when the same source still holds the query already shown; the second test lets
    // a call attach again after the source's data set has changed.
    if (m_source == source && (!source || query() == source->dataSet()))
        return;
    disconnect(m_sourceLink);
    m_source = source;
    if (source) {
        // The source can swap its data set later; this link attaches the grid again each time.
        m_sourceLink = connect(source, &cw::data::DataSource::dataSetChanged, this,
                               [this] { attachQuery(m_source ? m_source->dataSet() : nullptr); });
    }
    attachQuery(source ? source->dataSet() : nullptr);
}

void DataGrid::attachQuery(Query* query) {
    // Links to the previous query are cut first, so its scrolling no longer moves this grid.
    for (const auto& link : m_queryLinks)
        disconnect(link);
    m_queryLinks.clear();
    m_model->setQuery(query);
    if (query) {
        m_queryLinks << connect(query, &Query::afterScroll, this, &DataGrid::followCursor);
    }
    // Brings the selection to the new query's current row at once.
    followCursor();
}

int DataGrid::columnCount() const {
    return m_model->configuredColumnCount();
}

DataGridColumn* DataGrid::column(int index) const {
    return m_model->configuredColumn(index);
}

void DataGrid::clearColumns() {
    m_model->clearColumns();
}

DataGridColumn* DataGrid::addColumn() {
    return m_model->addColumn();
}

void DataGrid::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    m_model->setReadOnly(readOnly);
    updateEditTriggers();
}

void DataGrid::updateEditTriggers() {
    // A double click belongs to the page (it opens the row's dialog), so it never starts editing.
    const EditTriggers triggers =
        m_readOnly ? NoEditTriggers : EditTriggers(SelectedClicked | EditKeyPressed | AnyKeyPressed);
    setEditTriggers(triggers);
    m_frozen->setEditTriggers(triggers);
}

void DataGrid::setDefaultRowHeight(int pixels) {
    if (pixels < 1)
        return;
    // The flag makes the row-drag handler ignore resize signals raised while the new default
    // height is applied.
    QScopedValueRollback guard(m_settingRowHeight, true);
    m_rowHeight = pixels;
    verticalHeader()->setDefaultSectionSize(pixels);
    m_frozen->verticalHeader()->setDefaultSectionSize(pixels);
}

void DataGrid::setRowSizingAllowed(bool allowed) {
    m_rowSizing = allowed;
    // Rows can be dragged only in Interactive mode; the drag handler also checks m_rowSizing.
    verticalHeader()->setSectionResizeMode(allowed ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void DataGrid::setMultiLevelTitles(bool on) {
    m_header->setMultiLevel(on);
    // Both headers change together, so the frozen titles stay as tall as the others.
    m_frozen->header()->setMultiLevel(on);
    updateGeometries();
}

bool DataGrid::multiLevelTitles() const {
    return m_header->isMultiLevel();
}

void DataGrid::setFrozenColumnCount(int count) {
    // A negative count becomes zero, which hides the frozen view.
    m_frozenCount = std::max(0, count);
    applyColumnLayout();
}

void DataGrid::applyColumnLayout() {
    for (int i = 0; i < m_model->columnCount(); ++i)
        layoutColumn(i);
    fitColumns();
    updateGeometries();
}

void DataGrid::setFitColumnsToWidth(bool fit) {
    m_fitColumns = fit;
    fitColumns();
}

void DataGrid::fitColumns() {
    if (!m_fitColumns)
        return;
    // Proportions come from the configured widths, not from the last fit, so that repeated fits
    // never drift.
    QList<int> columns;
    qint64 total = 0;
    for (int i = 0; i < m_model->columnCount(); ++i) {
        if (m_header->isSectionHidden(i))
            continue;
        const DataGridColumn* config = m_model->configuredColumn(i);
        // Hidden columns take no share; a column with no configuration counts at the header's
        // default width.
        total += config ? config->width() : m_header->defaultSectionSize();
        columns << i;
    }
    const int available = viewport()->width();
    if (columns.isEmpty() || total <= 0 || available <= 0)
        return;
    // Example: configured widths 100 and 300 in a 600-pixel viewport give a total of 400, so the
    // first column gets 100*600/400 = 150 and the last gets 600-150 = 450.
    int used = 0;
    for (const int i : columns) {
        const DataGridColumn* config = m_model->configuredColumn(i);
        const int base = config ? config->width() : m_header->defaultSectionSize();
        // The last column takes what rounding left over.
        const int width = i == columns.last() ? available - used : int(base * available / total);
        // At least one pixel, so no column shrinks to nothing.
        m_header->resizeSection(i, std::max(width, 1));
        used += width;
    }
}

void DataGrid::layoutColumn(int column) {
    // Columns with no configuration keep their current width.
    if (const DataGridColumn* config = m_model->configuredColumn(column))
        m_header->resizeSection(column, config->width());
    // The frozen view holds every column but shows only the first m_frozenCount, so its column
    // indexes match the model's.
    m_frozen->setColumnHidden(column, column >= m_frozenCount);
    if (column < m_frozenCount)
        m_frozen->setColumnWidth(column, columnWidth(column));
    m_frozen->setVisible(m_frozenCount > 0 && m_model->columnCount() > 0);
}

void DataGrid::scheduleGeometryUpdate() {
    // Titles change one setting at a time while columns are built: lay out once afterwards.
    if (std::exchange(m_geometryPending, true))
        return;
    QTimer::singleShot(0, this, [this] {
        m_geometryPending = false;
        updateGeometries();
    });
}

void DataGrid::updateGeometries() {
    QTableView::updateGeometries();
    updateFrozenGeometry();
}

void DataGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    fitColumns();
    updateFrozenGeometry();
}

void DataGrid::updateFrozenGeometry() {
    int frozenWidth = 0;
    for (int i = 0; i < std::min(m_frozenCount, m_model->columnCount()); ++i)
        frozenWidth += columnWidth(i);
    // Capped at the viewport width, so the frozen view never reaches past the visible cells.
    frozenWidth = std::min(frozenWidth, viewport()->width());
    m_frozen->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    // Placed to the right of the row header and inside the frame, tall enough to cover the title
    // row and the cells.
    m_frozen->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), frozenWidth,
                          viewport()->height() + horizontalHeader()->height());
    // An open find bar is refitted to the view's new size.
    if (m_findBar && m_findBar->isVisible())
        m_findBar->fitToView();
}

void DataGrid::selectRows(const std::vector<int>& rows) {
    const int rowCount = m_model->rowCount();
    const int lastColumn = m_model->columnCount() - 1;
    if (lastColumn < 0)
        return;
    // Runs of neighbouring rows make one range each, so a long import is a few ranges, not thousands.
    QItemSelection selection;
    // Example: rows {3,4,5,9} give two ranges, 3 to 5 and 9 to 9; runs form only from ascending
    // neighbours, and a run that reaches outside the model is skipped whole.
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t end = i + 1;
        while (end < rows.size() && rows[end] == rows[end - 1] + 1)
            ++end;
        const int first = rows[i];
        const int last = rows[end - 1];
        if (first >= 0 && last < rowCount)
            selection.select(m_model->index(first, 0), m_model->index(last, lastColumn));
        i = end;
    }
    selectionModel()->select(selection, QItemSelectionModel::Select);
}

void DataGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid())
        return;
    if (m_frozen->isHidden()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    if (index.column() < m_frozenCount) {
        // A frozen cell is always in sight sideways; only scroll to its row.
        const int sideways = horizontalScrollBar()->value();
        QTableView::scrollTo(index, hint);
        horizontalScrollBar()->setValue(sideways);
        return;
    }
    QTableView::scrollTo(index, hint);
    // Keep the cell out from under the frozen columns.
    const int hidden = m_frozen->width() - visualRect(index).left();
    if (hidden > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
}

bool DataGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // The cells of frozen columns lie under the frozen view: their editors belong there.
    if (index.isValid() && index.column() < m_frozenCount && !m_frozen->isHidden())
        return m_frozen->startEdit(index, trigger, event);
    return QTableView::edit(index, trigger, event);
}

void DataGrid::continueEditing(QAbstractItemDelegate::EndEditHint hint) {
    // Uses this grid's moveCursor, so tabbing off the last cell can append a row.
    const QModelIndex next =
        moveCursor(hint == QAbstractItemDelegate::EditPreviousItem ? MovePrevious : MoveNext, Qt::NoModifier);
    if (!next.isValid())
        return;
    selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect);
    // Read-only cells get the cursor but no editor.
    if (next.flags() & Qt::ItemIsEditable)
        edit(next);
}

void DataGrid::currentRowMoved(const QModelIndex& current) {
    Query* q = query();
    // Skipped while the grid itself is moving the selection, while the model is changing, or when
    // the row lies past the query's rows.
    if (m_syncing || m_model->isChanging() || !current.isValid() || !q || !q->isOpen())
        return;
    if (current.row() == q->recNo() || current.row() >= q->rowCount())
        return;
    // Set during moveTo, so the afterScroll it raises does not make followCursor move the
    // selection a second time.
    QScopedValueRollback guard(m_syncing, true);
    // Leaving a row posts it; when that fails the row stays current and the owner says why.
    if (Status s = q->moveTo(current.row()); !s)
        emit refused(s);
    // When moveTo was refused, the query is still on the old row, and the selection goes back
    // there in the same column.
    if (q->recNo() != current.row())
        selectionModel()->setCurrentIndex(m_model->index(q->recNo(), current.column()),
                                          QItemSelectionModel::ClearAndSelect);
}

void DataGrid::followCursor() {
    Query* q = query();
    if (m_syncing || m_model->isChanging() || !q || !q->isOpen())
        return;
    const int row = q->recNo();
    if (row >= m_model->rowCount())
        return;
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() == row)
        return;
    // Keeps the column the person was in; with no current cell the first visible column is used,
    // and a grid whose columns are all hidden gets no cursor.
    const int column = current.isValid() ? current.column() : firstVisibleColumn();
    if (column < 0)
        return;
    QScopedValueRollback guard(m_syncing, true);
    selectionModel()->setCurrentIndex(m_model->index(row, column), QItemSelectionModel::ClearAndSelect);
}

QModelIndex DataGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    const int rows = m_model->rowCount();
    // An empty grid counts as being on its last row, so Down or Tab there adds the first row.
    const bool onLastRow = rows == 0 || (current.isValid() && current.row() == rows - 1);
    const bool pastEnd =
        (action == MoveDown && onLastRow) ||
        (action == MoveNext && onLastRow && (rows == 0 || current.column() == lastVisibleColumn()));
    // The view itself moves the cursor when it takes the focus without a current cell; only the
    // person's keys append.
    if (pastEnd && !m_takingFocus && canAppend()) {
        // On refusal the cursor stays where it was.
        if (!appendRow())
            return current;
        // Down keeps the column; Tab starts the new row at its first visible column.
        const int column = action == MoveDown && current.isValid() ? current.column() : firstVisibleColumn();
        return m_model->index(query()->recNo(), column);
    }
    return QTableView::moveCursor(action, modifiers);
}

bool DataGrid::canAppend() const {
    const Query* q = query();
    // An untouched new row is not followed by another.
    return m_allowAppend && !m_readOnly && q && q->isOpen() && q->canModify() &&
           !(q->state() == DataSetState::Insert && !q->isModified());
}

bool DataGrid::appendRow() {
    // The query's own message about why it cannot append goes to the owner through refused.
    if (Status s = query()->append(); !s) {
        emit refused(s);
        return false;
    }
    return true;
}

void DataGrid::requestDelete() {
    const Query* q = query();
    // The grid only asks; the owner answers deleteRequested and carries out the delete.
    if (m_allowDelete && !m_readOnly && q && q->isOpen() && q->canModify() && q->visibleRowCount() > 0)
        emit deleteRequested();
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_F && modifiers == Qt::ControlModifier) {
        openFind();
        return;
    }
    if (key == Qt::Key_Delete && modifiers == Qt::ControlModifier) {
        requestDelete();
        return;
    }
    if (key == Qt::Key_Insert && modifiers == Qt::NoModifier) {
        const Query* q = query();
        // Insert is consumed even when appending is not allowed, so the base view never sees it.
        if (m_allowInsert && !m_readOnly && q && q->isOpen() && q->canModify())
            appendRow();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        // Enter acts as Tab: it moves to the next cell and, through moveCursor, can add a row
        // after the last.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QTableView::keyPressEvent(&tab);
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::focusInEvent(QFocusEvent* event) {
    // Marks the cursor moves the base view makes when it takes focus, so moveCursor never appends
    // for them.
    QScopedValueRollback guard(m_takingFocus, true);
    QTableView::focusInEvent(event);
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    emit gridDoubleClicked();
}

bool DataGrid::contains(QWidget* widget) const {
    // Parents are followed across windows too: a drop-down's list is a window of its own.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == this)
            return true;
    }
    return false;
}

void DataGrid::focusMoved(QWidget* old, QWidget* now) {
    // Only a move from inside the grid to a widget outside it counts; a null `now`, with focus
    // going to no widget, does not.
    if (now && contains(old) && !contains(now))
        emit exited();
}

int DataGrid::firstVisibleColumn() const {
    // Walks in visual order, so a column dragged to the front counts as first; the logical index
    // is returned for use with the model.
    for (int v = 0; v < m_header->count(); ++v) {
        if (!m_header->isSectionHidden(m_header->logicalIndex(v)))
            return m_header->logicalIndex(v);
    }
    return -1;
}

int DataGrid::lastVisibleColumn() const {
    for (int v = m_header->count() - 1; v >= 0; --v) {
        if (!m_header->isSectionHidden(m_header->logicalIndex(v)))
            return m_header->logicalIndex(v);
    }
    return -1;
}

DataGridFindBar* DataGrid::findBar() {
    // Built on first use; any wider-search caption set earlier is passed on at that point.
    if (!m_findBar) {
        m_findBar = new DataGridFindBar(this);
        // Closing the bar gives focus back to the grid.
        connect(m_findBar, &DataGridFindBar::closed, this, [this] { setFocus(); });
        connect(m_findBar, &DataGridFindBar::wider, this, &DataGrid::findWider);
        m_findBar->setWiderSearch(m_widerFind);
    }
    return m_findBar;
}

void DataGrid::openFind() {
    findBar()->open();
}

void DataGrid::setWiderFind(const QString& caption) {
    m_widerFind = caption;
    // A bar not yet built takes the caption when findBar creates it.
    if (m_findBar)
        m_findBar->setWiderSearch(caption);
}

bool DataGrid::findNext(const QString& text) {
    return findBar()->findNext(text);
}

} // namespace cw
