// Makes a database file from SQL scripts of the engine's own dialect, run in order in one
// transaction, on a connection with the program's own SQL functions (a script may use them). The
// file appears whole or not at all: it is written under a temporary name and renamed.
#include "platform/core/AtomicFile.h"
#include "platform/data/JetFunctions.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdio>
#include <sqlite3.h>

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make-starter-db OUTPUT.mdb SCRIPT.sql...\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    QByteArray sql;
    for (int i = 2; i < argc; ++i) {
        QFile script(QString::fromLocal8Bit(argv[i]));
        if (!script.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "make-starter-db: cannot read %s\n", argv[i]);
            return 1;
        }
        sql += script.readAll() + '\n';
    }
    const QString temporary = output + QStringLiteral(".tmp");
    QFile::remove(temporary);

    sqlite3* db = nullptr;
    char* error = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(temporary).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK && !cw::data::registerJetFunctions(db))
        rc = SQLITE_ERROR;
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, &error);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::fprintf(stderr, "make-starter-db: %s\n", error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        sqlite3_close(db);
        QFile::remove(temporary);
        return 1;
    }
    sqlite3_close(db);
    if (const cw::Status s = cw::AtomicFile::moveOver(temporary, output); !s) {
        std::fprintf(stderr, "make-starter-db: %s\n", qPrintable(s.message()));
        QFile::remove(temporary);
        return 1;
    }
    return 0;
}
