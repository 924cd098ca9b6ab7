/*
 * Adapts a data::Query to a Qt table model. setQuery subscribes to the query's row announcements
 * and turns each into a matching Qt begin/end pair for insert, remove or reset, with m_changing
 * set between the two. Columns are either the query's fields in order or configured
 * DataGridColumns. mapFields resolves the configured columns to field indices again when the query
 * is set, its rows reset, or the column list or a column changes. data builds display text from
 * pick lists, display formats and money text. setData moves the cursor, puts the query in edit
 * state and writes through the field, reporting each refusal through writeFailed.
 */
#include "platform/datawidgets/DataGridModel.h"

#include "platform/core/MoneyText.h"
#include "platform/data/Query.h"
#include "platform/datawidgets/DisplayFormat.h"

namespace cw {

using cw::data::DataSetState;
using cw::data::Field;
using cw::data::FieldType;
using cw::data::Query;

DataGridModel::DataGridModel(QObject* parent) : QAbstractTableModel(parent) {}

DataGridModel::~DataGridModel() = default;

Query* DataGridModel::query() const {
    return m_query;
}

void DataGridModel::setQuery(Query* query) {
    // Set before the reset begins, so isChanging stays true across the whole switch.
    beginChange();
    beginResetModel();
    // The old query's signals must no longer drive this model.
    for (const auto& link : m_links)
        disconnect(link);
    m_links.clear();
    m_query = query;
    if (query) {
        // Each announcement opens a Qt change that the matching completion closes. m_changing
        // stays true between the two, so views leave the cursor alone.
        m_links << connect(query, &Query::rowsAboutToBeReset, this, [this] {
            beginChange();
            beginResetModel();
        });
        m_links << connect(query, &Query::rowsReset, this, [this] {
            // The reset may have reopened the query with other fields, so field indices are looked
            // up again before views read data.
            mapFields();
            endResetModel();
            endChange();
        });
        m_links << connect(query, &Query::rowAboutToBeAppended, this, [this](int row) {
            beginChange();
            beginInsertRows({}, row, row);
        });
        m_links << connect(query, &Query::rowAppended, this, [this] {
            endInsertRows();
            endChange();
        });
        m_links << connect(query, &Query::rowAboutToBeRemoved, this, [this](int row) {
            beginChange();
            beginRemoveRows({}, row, row);
        });
        m_links << connect(query, &Query::rowRemoved, this, [this] {
            endRemoveRows();
            endChange();
        });
        // A result set that goes away takes its rows along.
        m_links << connect(query, &QObject::destroyed, this, [this] {
            // There is no beginChange here. mapFields with no query sets every configured column
            // to -1.
            beginResetModel();
            m_query = nullptr;
            mapFields();
            endResetModel();
        });
        m_links << connect(query, &Query::rowChanged, this, [this](int row) {
            // A row outside the listed range, or a model with no columns, has no index range to
            // report.
            if (row >= 0 && row < rowCount() && columnCount() > 0)
                emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
    }
    mapFields();
    endResetModel();
    endChange();
}

DataGridColumn* DataGridModel::configuredColumn(int index) const {
    // Out-of-range indices give nullptr, which is how default columns show up in ColumnRole and
    // alignment.
    return index >= 0 && index < configuredColumnCount() ? m_columns[std::size_t(index)].get() : nullptr;
}

void DataGridModel::clearColumns() {
    beginResetModel();
    m_columns.clear();
    mapFields();
    endResetModel();
}

DataGridColumn* DataGridModel::addColumn() {
    // The first configured column replaces the default ones; later ones are simply inserted.
    const bool replacesDefaults = m_columns.empty() && columnCount() > 0;
    const int at = configuredColumnCount();
    if (replacesDefaults)
        beginResetModel();
    else
        beginInsertColumns({}, at, at);
    m_columns.push_back(std::make_unique<DataGridColumn>());
    DataGridColumn* column = m_columns.back().get();
    // The column's position is searched for on each change rather than captured. The connection
    // goes away with the column when clearColumns destroys it.
    connect(column, &DataGridColumn::changed, this, [this, column] {
        for (int i = 0; i < configuredColumnCount(); ++i) {
            if (m_columns[std::size_t(i)].get() != column)
                continue;
            // The change may be the column's field name, so the mapping is rebuilt before views
            // repaint.
            mapFields();
            emit headerDataChanged(Qt::Horizontal, i, i);
            if (rowCount() > 0)
                emit dataChanged(index(0, i), index(rowCount() - 1, i));
            emit columnChanged(i);
        }
    });
    mapFields();
    if (replacesDefaults)
        endResetModel();
    else
        endInsertColumns();
    return column;
}

void DataGridModel::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
}

void DataGridModel::mapFields() {
    m_fieldIndex.clear();
    for (const auto& column : m_columns)
        m_fieldIndex.push_back(m_query && m_query->isOpen() ? m_query->fieldIndex(column->fieldName()) : -1);
}

Field* DataGridModel::fieldOf(int column) const {
    if (!m_query || !m_query->isOpen() || column < 0)
        return nullptr;
    // Default columns map column i to field i.
    if (m_columns.empty())
        return column < m_query->fieldCount() ? m_query->field(column) : nullptr;
    if (column >= configuredColumnCount())
        return nullptr;
    const int field = m_fieldIndex[std::size_t(column)];
    return field < 0 ? nullptr : m_query->field(field);
}

int DataGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_query ? 0 : m_query->visibleRowCount();
}

int DataGridModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    if (!m_columns.empty())
        return configuredColumnCount();
    return m_query ? m_query->fieldCount() : 0;
}

QString DataGridModel::displayText(int row, int column) const {
    const Field* field = fieldOf(column);
    if (!field)
        return QString();
    const QString text = m_query->displayTextAt(row, field->index());
    // Empty text is returned before pick lists or formats, so a blank display wins over both.
    if (text.isEmpty())
        return text;
    const DataGridColumn* config = configuredColumn(column);
    if (!config)
        return moneyText(row, *field, text);
    // Most columns have no value lists: their cells skip reading the value a second time.
    const bool hasLists = !config->keyList().isEmpty() && !config->pickList().isEmpty();
    if (const auto pick =
            hasLists ? config->pickTextFor(m_query->stringAt(row, field->index())) : std::nullopt)
        return *pick;
    if (!config->displayFormat().isEmpty()) {
        if (const auto formatted =
                DisplayFormat::format(m_query->valueAt(row, field->index()), config->displayFormat()))
            return *formatted;
        // A format that does not apply falls back to the field's plain text, not to money text.
        return text;
    }
    return moneyText(row, *field, text);
}

QString DataGridModel::moneyText(int row, const Field& field, const QString& text) const {
    // An amount with no format of its own is read as amounts are everywhere else.
    if (field.type() != FieldType::Money)
        return text;
    const QVariant value = m_query->valueAt(row, field.index());
    // Only a value that really holds a Money is rewritten; anything else keeps the given text.
    return value.metaType() == QMetaType::fromType<Money>() ? MoneyText(value.value<Money>()) : text;
}

Qt::Alignment DataGridModel::alignment(int column) const {
    const DataGridColumn* config = configuredColumn(column);
    Qt::Alignment horizontal = Qt::AlignLeft;
    // A configured alignment wins, then numeric fields align right, else left. Vertical alignment
    // is VCenter for default columns.
    if (config && config->horizontalAlignment())
        horizontal = *config->horizontalAlignment();
    else if (const Field* field = fieldOf(column); field && field->isNumeric())
        horizontal = Qt::AlignRight;
    return horizontal | (config ? config->verticalAlignment() : Qt::AlignVCenter);
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const {
    if (!m_query || !index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), index.column());
    case Qt::EditRole: {
        const Field* field = fieldOf(index.column());
        return field ? m_query->stringAt(index.row(), field->index()) : QString();
    }
    case Qt::TextAlignmentRole:
        // Qt reads this role as an int.
        return alignment(index.column()).toInt();
    case ColumnRole:
        return QVariant::fromValue(configuredColumn(index.column()));
    case MemoRole: {
        const Field* field = fieldOf(index.column());
        return field && field->type() == FieldType::Memo;
    }
    default:
        return QVariant();
    }
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    Field* field = fieldOf(index.column());
    if (!field || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // Only rows already in the result set are moved to, and only in browse state. A row at or past
    // rowCount(), or a query not in browse, keeps its cursor.
    if (index.row() < m_query->rowCount() && m_query->state() == DataSetState::Browse) {
        if (Status s = m_query->moveTo(index.row()); !s) {
            emit writeFailed(s);
            return false;
        }
    }
    if (Status s = m_query->edit(); !s) {
        emit writeFailed(s);
        return false;
    }
    // A refused conversion is reported, and the query is left in the edit state it entered above.
    if (Status s = field->setText(value.toString()); !s) {
        emit writeFailed(s);
        return false;
    }
    return true;
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const Field* field = fieldOf(index.column());
    const DataGridColumn* config = configuredColumn(index.column());
    // Each of the five must hold; any one of them makes the cell read-only.
    if (field && !m_readOnly && !(config && config->isReadOnly()) && m_query->canModify() &&
        !field->isReadOnly())
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QVariant();
    QString title;
    if (const DataGridColumn* config = configuredColumn(section))
        title = config->title().isEmpty() ? config->fieldName() : config->title();
    else if (const Field* field = fieldOf(section))
        title = field->name();
    switch (role) {
    case Qt::DisplayRole:
        return title;
    case Qt::AccessibleTextRole:
        // Read out as words: the levels of a multi-level title, from the top.
        return title.split(QLatin1Char('|')).join(QLatin1Char(' '));
    default:
        return QVariant();
    }
}

} // namespace cw
