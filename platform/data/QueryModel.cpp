/*
 * Presents a Query to Qt views as a flat table sized by the query's visible row count and field
 * count. setQuery relays the query's paired row signals to the matching begin/end notifications.
 * Reads return the field's display text or its raw text; writes move the cursor, put the query in
 * edit state and set the field's text, and refusals are reported through writeFailed.
 */
#include "platform/data/QueryModel.h"

#include "platform/data/Query.h"

namespace cw::data {

QueryModel::QueryModel(QObject* parent) : QAbstractTableModel(parent) {}

void QueryModel::setQuery(Query* query) {
    // The reset brackets the whole swap, so views drop indexes into the old query before m_query
    // changes and read the new one only once its links are in place.
    beginResetModel();
    for (const auto& link : m_links)
        disconnect(link);
    m_links.clear();
    m_query = query;
    if (query) {
        // Each lambda forwards one half of a begin/end pair, so the query must emit its about-to
        // signal before it alters its rows and the matching signal after.
        m_links << connect(query, &Query::rowsAboutToBeReset, this, [this] { beginResetModel(); });
        m_links << connect(query, &Query::rowsReset, this, [this] { endResetModel(); });
        m_links << connect(query, &Query::rowAboutToBeAppended, this,
                           [this](int row) { beginInsertRows({}, row, row); });
        m_links << connect(query, &Query::rowAppended, this, [this] { endInsertRows(); });
        m_links << connect(query, &Query::rowAboutToBeRemoved, this,
                           [this](int row) { beginRemoveRows({}, row, row); });
        m_links << connect(query, &Query::rowRemoved, this, [this] { endRemoveRows(); });
        m_links << connect(query, &Query::rowChanged, this, [this](int row) {
            // Rows out of range are ignored; std::max keeps the last column at 0 when there are no
            // fields.
            if (row >= 0 && row < rowCount())
                emit dataChanged(index(row, 0), index(row, std::max(0, columnCount() - 1)));
        });
    }
    endResetModel();
}

int QueryModel::rowCount(const QModelIndex& parent) const {
    // m_query is a QPointer, so once the query is destroyed the model reports no rows or columns.
    return parent.isValid() || !m_query ? 0 : m_query->visibleRowCount();
}

int QueryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_query ? 0 : m_query->fieldCount();
}

QVariant QueryModel::data(const QModelIndex& index, int role) const {
    if (!m_query || !index.isValid() || index.column() >= m_query->fieldCount())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return m_query->displayTextAt(index.row(), index.column());
    case Qt::EditRole:
        return m_query->stringAt(index.row(), index.column());
    default:
        return QVariant();
    }
}

bool QueryModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!m_query || !index.isValid() || role != Qt::EditRole)
        return false;
    // Only a stored row is moved to, and only while browsing; the pending appended row is already
    // current, and an edit in progress stays on its row.
    if (index.row() < m_query->rowCount() && m_query->state() == DataSetState::Browse)
        m_query->moveTo(index.row());
    if (Status s = m_query->edit(); !s) {
        emit writeFailed(s.message());
        return false;
    }
    if (Status s = m_query->field(index.column())->setText(value.toString()); !s) {
        emit writeFailed(s.message());
        return false;
    }
    return true;
}

Qt::ItemFlags QueryModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_query && index.isValid() && m_query->canModify() && !m_query->field(index.column())->isReadOnly())
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !m_query || section >= m_query->fieldCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_query->field(section)->name();
}

} // namespace cw::data
