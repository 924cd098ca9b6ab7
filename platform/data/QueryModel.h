#pragma once

#include <QAbstractTableModel>
#include <QPointer>

namespace cw::data {

class Query;

// A table model over a result set for views: one column per field, one row per listed row (with
// the row being appended). Display text goes through each field's display handler; edits go
// through its set-text handler after moving the cursor to the row and putting it in edit state.
class QueryModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryModel(QObject* parent = nullptr);

    void setQuery(Query* query);
    Query* query() const { return m_query; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // A write was refused (a conversion or the engine failed); the text is for a person.
    void writeFailed(const QString& message);

private:
    QPointer<Query> m_query;
    QList<QMetaObject::Connection> m_links;
};

} // namespace cw::data
