/*
 * Keeps one result set and passes its stateChanged signal on; setDataSet swaps the set and moves
 * that link to the new one.
 */
#include "platform/data/DataSource.h"

namespace cw::data {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

void DataSource::setDataSet(Query* query) {
    if (m_query == query)
        return;
    // Cut the old link first, or the replaced set's state changes would still reach this source.
    disconnect(m_stateLink);
    m_query = query;
    if (query)
        m_stateLink = connect(query, &Query::stateChanged, this, &DataSource::stateChanged);
    emit dataSetChanged();
    emit stateChanged();
}

} // namespace cw::data
