// The program's SQL dialect: translation never crashes, and whatever it produces is handed to
// the engine, with the program's functions registered, without harm.
#include "platform/data/JetDialect.h"
#include "platform/data/JetFunctions.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <sqlite3.h>

namespace {

sqlite3* database() {
    static sqlite3* db = [] {
        sqlite3* opened = nullptr;
        sqlite3_open(":memory:", &opened);
        cw::data::registerJetFunctions(opened);
        sqlite3_exec(opened,
                     "CREATE TABLE jz (ID INTEGER PRIMARY KEY, iType INTEGER, WriteDate DATETIME, jf CURRENCY,"
                     " df CURRENCY, jfother CURRENCY, dfother CURRENCY, zy TEXT, Memo TEXT);"
                     "INSERT INTO jz VALUES (1, 11, '2026-01-05', 1.5, 0, 0, 0, 'a', 'b');",
                     nullptr, nullptr, nullptr);
        return opened;
    }();
    return db;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    cw::data::Translation translation;
    if (!cw::data::translateJet(sql, &translation))
        return 0;
    const QByteArray engineSql = translation.sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    // Prepared, stepped a little and thrown away: nothing the fuzzer writes stays.
    if (sqlite3_prepare_v2(database(), engineSql.constData(), int(engineSql.size()), &statement, nullptr) ==
            SQLITE_OK &&
        statement && sqlite3_stmt_readonly(statement)) {
        for (int step = 0; step < 8 && sqlite3_step(statement) == SQLITE_ROW; ++step) {
        }
    }
    sqlite3_finalize(statement);
    return 0;
}
