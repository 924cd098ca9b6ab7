#pragma once

#include "platform/data/Query.h"

#include <QObject>
#include <QPointer>

namespace cw::data {

// Links data-aware controls (grids, bound edit boxes) to one result set and passes on its state
// changes.
class DataSource final : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);

    void setDataSet(Query* query);
    Query* dataSet() const { return m_query; }

signals:
    void stateChanged();
    void dataSetChanged();

private:
    QPointer<Query> m_query;
    QMetaObject::Connection m_stateLink;
};

} // namespace cw::data
