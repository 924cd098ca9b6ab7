#include "main/Compaction.h"

#include "main/AppFolder.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/FileLock.h"

#include <QFile>
#include <QTemporaryFile>
#include <sqlite3.h>

namespace {

// A fresh name in the program folder that no file has.
QString temporaryName() {
    QTemporaryFile probe(AppFolder() + QStringLiteral("~ACPXXXXXX"));
    if (!probe.open())
        return QString();
    const QString name = probe.fileName();
    probe.close();
    probe.setAutoRemove(false);
    if (!QFile::remove(name))
        return QString();
    return name;
}

bool runOn(const QString& path, int flags, const char* sql, const QString& argument = QString()) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) == SQLITE_OK;
    sqlite3_stmt* stmt = nullptr;
    ok = ok && sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
    if (ok && !argument.isNull()) {
        const QByteArray utf8 = argument.toUtf8();
        ok = sqlite3_bind_text(stmt, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    int rc = ok ? sqlite3_step(stmt) : SQLITE_ERROR;
    // A check answers one row "ok"; a command answers done.
    if (rc == SQLITE_ROW)
        ok = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
    else
        ok = ok && rc == SQLITE_DONE;
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    return ok;
}

} // namespace

bool CompactDb(const QString& path) {
    const QString temporary = temporaryName();
    if (temporary.isEmpty())
        return false;
    // Nobody else may have the file open while it is swapped, or their later writes would go to
    // the old, replaced file.
    cw::FileLock exclusive;
    if (!exclusive.tryLock(path, cw::FileLock::Mode::Exclusive))
        return false;
    const bool rebuilt = runOn(path, SQLITE_OPEN_READONLY, "VACUUM INTO ?", temporary) &&
                         runOn(temporary, SQLITE_OPEN_READONLY, "PRAGMA integrity_check");
    const bool replaced = rebuilt && cw::AtomicFile::moveOver(temporary, path).isOk();
    QFile::remove(temporary);
    return replaced;
}
