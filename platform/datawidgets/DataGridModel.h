#pragma once

#include "platform/core/Status.h"
#include "platform/datawidgets/DataGridColumn.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <memory>
#include <vector>

namespace cw::data {
class Field;
class Query;
} // namespace cw::data

namespace cw {

// The table model of a DataGrid over a result set: one row per listed row (with the row being
// appended) and either the configured columns, each mapped to its field by name with letter case
// ignored, or, while none are configured, one default column per field titled with its name.
//
// A cell shows: nothing for a column without a field; nothing when the field's display handler
// gives empty text (blank zeros); else the pick text of its value; else its value by the
// column's display format; else the field's display text, an amount's as MoneyText writes it.
// Edits go through the field's set-text handler after moving the cursor to the row and putting it
// in edit state.
class DataGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        // The DataGridColumn* of a configured column (nullptr for a default column).
        ColumnRole = Qt::UserRole + 1,
        // True when the cell's field is a memo (long, multi-line text).
        MemoRole,
    };

    explicit DataGridModel(QObject* parent = nullptr);
    ~DataGridModel() override;

    void setQuery(cw::data::Query* query);
    cw::data::Query* query() const;

    // Configured columns; changing the list resets the model.
    int configuredColumnCount() const { return int(m_columns.size()); }
    DataGridColumn* configuredColumn(int index) const;
    void clearColumns();
    DataGridColumn* addColumn();

    // A read-only model refuses every edit.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    // The field a column shows, or nullptr.
    cw::data::Field* fieldOf(int column) const;
    // The text a cell shows (the display role), as the class comment describes it.
    QString displayText(int row, int column) const;
    // True between a structural change's announcement and its end (rows appended, removed or
    // reset): views must not move the cursor meanwhile.
    bool isChanging() const { return m_changing; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // A write was refused (the data set, a conversion or the engine).
    void writeFailed(const cw::Status& reason);
    // A configured column changed a setting that is not data (its width, say).
    void columnChanged(int column);

private:
    void mapFields();
    Qt::Alignment alignment(int column) const;
    // `text` of a money field as MoneyText gives it; any other field's `text` as it is.
    QString moneyText(int row, const cw::data::Field& field, const QString& text) const;
    void beginChange() { m_changing = true; }
    void endChange() { m_changing = false; }

    QPointer<cw::data::Query> m_query;
    QList<QMetaObject::Connection> m_links;
    std::vector<std::unique_ptr<DataGridColumn>> m_columns;
    std::vector<int> m_fieldIndex; // per configured column; -1: no such field
    bool m_readOnly = false;
    bool m_changing = false;
};

} // namespace cw
