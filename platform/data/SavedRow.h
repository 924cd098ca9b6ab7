#pragma once

#include "platform/core/Status.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace cw::data {

class Connection;

// A copy of one whole table row, every column exactly as the engine stores it (integer, real,
// text, blob or null), taken before the row is deleted so that it can be put back as it was.
//
// The table's row id must be one of its columns (an INTEGER PRIMARY KEY, as the `ID` of every
// table of the programs): putting the row back writes that column too, so the row returns under
// its old id and so to its old place in every list ordered by id.
class SavedRow final {
public:
    // Reads row `rowId` of `table`; fails with a message when the row is not there.
    static Status read(Connection* connection, const QString& table, qint64 rowId, SavedRow* out);

    // Inserts the row again, in one transaction. When a row with the same id exists, nothing is
    // written and the error says that the id is taken; an existing row is never overwritten.
    Status restore(Connection* connection) const;

    bool isEmpty() const { return m_columns.isEmpty(); }
    const QString& table() const { return m_table; }
    qint64 rowId() const { return m_rowId; }

private:
    struct Cell {
        int type = 0; // the engine's storage class
        qint64 integer = 0;
        double real = 0;
        QByteArray bytes; // text as UTF-8, or a blob
    };

    QString m_table;
    qint64 m_rowId = 0;
    QStringList m_columns;
    std::vector<Cell> m_cells;
};

} // namespace cw::data
