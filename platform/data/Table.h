#pragma once

#include "platform/data/Query.h"

namespace cw::data {

// All rows of one table, in stored order, as an updatable result set.
class Table final : public Query {
    Q_OBJECT
public:
    explicit Table(Connection* connection = nullptr, QObject* parent = nullptr);

    void setTableName(const QString& name);
    const QString& tableName() const { return m_tableName; }

protected:
    QString statementToOpen() const override;

private:
    QString m_tableName;
};

} // namespace cw::data
