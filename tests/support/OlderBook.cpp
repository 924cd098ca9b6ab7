/*
 * Rewinds a starter-built book to an older schema by running SQL through execOn. The first step
 * drops the later tables and columns and recreates ImportedRow with a text ImportKey at
 * user_version 2. For version 1, a second step also drops the import tables.
 */
#include "tests/support/OlderBook.h"

#include "tests/support/Files.h"

namespace cw::test {

void makeOlderBook(const QString& path, int version) {
    execOn(path,
           QStringLiteral(
               "DROP TABLE Category; DROP TABLE CategoryRule; DROP INDEX jz_CategoryID;"
               "ALTER TABLE jz DROP COLUMN CategoryID; ALTER TABLE jz DROP COLUMN TransferID;"
               "UPDATE GridStr SET GridStr = replace(GridStr, '(CategoryName,tc=分类,wh=90,at=0);', '');"
               "DELETE FROM ToolsList WHERE iType = 10 OR iType BETWEEN 17 AND 20;"
               "DROP TABLE ImportedRow;"
               "CREATE TABLE ImportedRow (EntryID INTEGER PRIMARY KEY, BatchID INTEGER NOT NULL,"
               " ImportKey MEMO NOT NULL);"
               "CREATE INDEX ImportedRow_ImportKey ON ImportedRow (ImportKey);"
               "PRAGMA user_version = 2;"));
    // Any version below 2 takes the second step, so 0 gives the same book as 1.
    if (version < 2)
        execOn(path,
               QStringLiteral("DROP TABLE ImportedRow; DROP TABLE ImportBatch; PRAGMA user_version = 1;"));
}

} // namespace cw::test
