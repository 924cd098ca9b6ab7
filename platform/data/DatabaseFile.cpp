#include "platform/data/DatabaseFile.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/FileFaults.h"
#include "platform/core/FileLock.h"
#include "platform/data/FaultVfs.h"
#include "platform/data/Statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtEndian>
#include <cstdio>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace cw::data::DatabaseFile {
namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A database file opened through the fault seam, closed when the object goes.
class Database final {
public:
    Database(const QString& path, int flags) {
        const QByteArray native = QFile::encodeName(path);
        m_rc = sqlite3_open_v2(native.constData(), &m_db, flags, FaultVfs::name());
        if (m_rc == SQLITE_OK)
            sqlite3_extended_result_codes(m_db, 1);
    }
    ~Database() { sqlite3_close_v2(m_db); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Status status(const QString& path) const {
        if (m_rc == SQLITE_OK)
            return Status::ok();
        return Status::error(
            QStringLiteral("无法打开数据库文件“%1”：%2")
                .arg(shown(path), m_db ? engineMessage(m_db) : QStringLiteral("内存不足。")));
    }

    // Runs one statement to its end; `firstColumn` receives the first column of every row.
    Status run(const char* sql, const QVariantList& arguments = {}, QStringList* firstColumn = nullptr) {
        Statement statement;
        Status status = statement.prepare(m_db, sql);
        if (status)
            status = statement.bind(arguments);
        for (bool hasRow = true; status && hasRow;) {
            status = statement.step(&hasRow);
            if (status && hasRow && firstColumn)
                *firstColumn << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement.handle(), 0)));
        }
        return status;
    }

    // Runs one statement; `firstText` receives the first column of its first row, if any.
    Status value(const char* sql, QString* firstText) {
        QStringList column;
        const Status status = run(sql, {}, &column);
        if (!column.isEmpty())
            *firstText = column.first();
        return status;
    }

    Status columnsOf(const QString& table, QStringList* columns) {
        columns->clear();
        return run("SELECT name FROM pragma_table_info(?)", {table}, columns);
    }

    // The file's schema version (its user_version).
    Status userVersion(int* version) {
        QString text;
        const Status status = value("PRAGMA user_version", &text);
        *version = text.toInt();
        return status;
    }

    // The last failure was the disk (or the quota) running out of room.
    bool wasFull() const { return m_db && (sqlite3_extended_errcode(m_db) & 0xff) == SQLITE_FULL; }

private:
    sqlite3* m_db = nullptr;
    int m_rc = SQLITE_ERROR;
};

Status integrityOf(Database& db, const QString& path) {
    QString answer;
    // The engine's reason (already in a person's words) or its check's own report, in English,
    // comes after the file's name.
    if (Status s = db.value("PRAGMA integrity_check", &answer); !s)
        return Status::error(QStringLiteral("无法读取数据库文件“%1”：%2").arg(shown(path), s.message()));
    if (answer != QLatin1String("ok"))
        return Status::error(QStringLiteral("数据库文件“%1”已损坏。\n%2").arg(shown(path), answer));
    return Status::ok();
}

// Makes an empty file with a fresh name from `pattern` (ending in "XXXXXX"), for a file that
// is to replace `target`.
Status freshFile(const QString& pattern, const QString& target, QString* path) {
    if (Status s = FileFaults::checkCreate(target); !s)
        return s;
    QTemporaryFile file(pattern);
    if (!file.open())
        return Status::error(FileFaults::noPermissionMessage(target));
    file.setAutoRemove(false);
    *path = file.fileName();
    return Status::ok();
}

// A fresh file that is removed when the object goes, unless it was renamed away. The engine may
// have left a journal beside it when it could not finish writing it (a full disk): that goes too,
// as it belongs to no other file.
class TemporaryFile final {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (m_path.isEmpty())
            return;
        QFile::remove(m_path);
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            QFile::remove(m_path + QLatin1String(suffix));
    }
    // Copies cut off earlier under the same pattern go first. The new file stays locked while
    // this object lives, so that no sweep of another process takes it for a leftover.
    Status create(const QString& pattern, const QString& target) {
        AtomicFile::removeLeftovers(pattern);
        if (Status s = freshFile(pattern, target, &m_path); !s)
            return s;
        m_lock.tryLock(m_path, FileLock::Mode::Exclusive);
        return Status::ok();
    }
    const QString& path() const { return m_path; }
    // The file was renamed away: nothing is left to remove.
    void release() { m_path.clear(); }

private:
    QString m_path;
    FileLock m_lock;
};

// Writes a consistent, compact copy of the database at `source` into the empty file `copy` and
// checks the copy. The source is only read. A full disk is told as for any other file the
// programs write, naming the file the copy is for (`target`), not the hidden one it goes to.
Status rebuildInto(const QString& source, const QString& copy, const QString& target) {
    Database from(source, SQLITE_OPEN_READONLY);
    if (Status s = from.status(source); !s)
        return s;
    if (Status s = from.run("VACUUM INTO ?", {copy}); !s) {
        if (from.wasFull())
            return Status::error(FileFaults::diskFullMessage(target));
        return Status::error(QStringLiteral("无法复制数据库文件“%1”：%2").arg(shown(source), s.message()));
    }
    Database written(copy, SQLITE_OPEN_READONLY);
    if (Status s = written.status(copy); !s)
        return s;
    return integrityOf(written, copy);
}

// Copies the bytes of `source` as they are in place of `target`, for its owner alone like any
// private copy of the books. The copy is not synced: whoever relies on it syncs and checks it
// first. The messages name the target, the file the person knows of.
Status copyBytes(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Status::error(
            QStringLiteral("无法读取数据库文件“%1”：%2").arg(shown(source), in.errorString()));
    AtomicWriter out(target, AtomicWriter::Access::OwnerOnly);
    if (Status s = out.open(); !s)
        return s;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0)
            return Status::error(
                QStringLiteral("无法读取数据库文件“%1”：%2").arg(shown(source), in.errorString()));
        if (n == 0)
            break;
        if (Status s = out.write(buffer.constData(), n); !s)
            return s;
    }
    return out.commit(AtomicWriter::Sync::Later);
}

// Rebuilds the database at `source` in place of `target`. The fresh file it is written to is
// private, as the copy of the books it is; it is not synced either.
Status rebuildOver(const QString& source, const QString& target) {
    TemporaryFile copy;
    if (Status s = copy.create(AtomicFile::patternBeside(target), target); !s)
        return s;
    if (Status s = rebuildInto(source, copy.path(), target); !s)
        return s;
    if (Status s = FileFaults::checkRename(target); !s)
        return s;
    if (std::rename(QFile::encodeName(copy.path()).constData(), QFile::encodeName(target).constData()) != 0)
        return Status::error(FileFaults::renameRefusedMessage(target));
    copy.release();
    return Status::ok();
}

// No other connection may hold a file while it is swapped: its later writes would go to the
// replaced file. A file that does not exist yet needs no lock.
Status lockExclusively(const QString& path, FileLock* lock) {
    if (!QFileInfo::exists(path) || lock->tryLock(path, FileLock::Mode::Exclusive))
        return Status::ok();
    return Status::error(QStringLiteral("文件“%1”正被使用，无法替换。").arg(shown(path)));
}

// The journal files a database may have left beside it. While they are set aside the file can
// be replaced without the engine taking them for the new file's; put back, they are as before.
class JournalsAside final {
public:
    explicit JournalsAside(QString database) : m_database(std::move(database)) {}
    ~JournalsAside() { putBack(); }

    Status setAside() {
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            const QString journal = m_database + QLatin1String(suffix);
            if (!QFileInfo::exists(journal))
                continue;
            QString aside;
            if (Status s = freshFile(AtomicFile::patternBeside(journal), journal, &aside); !s)
                return s;
            if (std::rename(QFile::encodeName(journal).constData(), QFile::encodeName(aside).constData()) !=
                0) {
                QFile::remove(aside);
                return Status::error(FileFaults::renameRefusedMessage(journal));
            }
            m_moved.emplace_back(journal, aside);
        }
        return Status::ok();
    }

    void putBack() {
        for (const auto& [journal, aside] : m_moved)
            std::rename(QFile::encodeName(aside).constData(), QFile::encodeName(journal).constData());
        m_moved.clear();
    }

    // The replacement succeeded: the old journals belong to no file any more.
    void discard() {
        for (const auto& moved : m_moved)
            QFile::remove(moved.second);
        m_moved.clear();
    }

private:
    QString m_database;
    std::vector<std::pair<QString, QString>> m_moved; // journal, its name while set aside
};

// Puts the checked copy in place of `target`, with the target's journals set aside meanwhile.
Status replace(const QString& copy, const QString& target) {
    JournalsAside journals(target);
    if (Status s = journals.setAside(); !s)
        return s;
    if (Status s = AtomicFile::moveOver(copy, target); !s)
        return s;
    journals.discard();
    return Status::ok();
}

Status copyOver(const QString& source, const QString& target, const QString& temporaryPattern) {
    FileLock lock;
    if (Status s = lockExclusively(target, &lock); !s)
        return s;
    TemporaryFile copy;
    if (Status s = copy.create(temporaryPattern, target); !s)
        return s;
    // The new file is to be the old one: same permissions, not the private ones of a fresh file.
    if (QFileInfo::exists(target))
        QFile::setPermissions(copy.path(), QFile::permissions(target));
    if (Status s = rebuildInto(source, copy.path(), target); !s)
        return s;
    return replace(copy.path(), target);
}

Status mustExist(const QString& path) {
    if (!QFileInfo(path).isFile())
        return Status::error(QStringLiteral("数据库文件“%1”不存在。").arg(shown(path)));
    return Status::ok();
}

Status named(const QString& path, const QString& what) {
    if (path.trimmed().isEmpty())
        return Status::error(QStringLiteral("没有选择%1。").arg(what));
    return Status::ok();
}

} // namespace

Status readVersion(const QString& path, int* version) {
    *version = 0;
    if (Status s = mustExist(path); !s)
        return s;
    Database db(path, SQLITE_OPEN_READONLY);
    if (Status s = db.status(path); !s)
        return s;
    if (Status s = db.userVersion(version); !s)
        return Status::error(QStringLiteral("无法读取数据库文件“%1”：%2").arg(shown(path), s.message()));
    return Status::ok();
}

Status readChangeCounter(const QString& path, quint32* counter) {
    *counter = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::error(
            QStringLiteral("无法读取数据库文件“%1”：%2").arg(shown(path), file.errorString()));
    // Bytes 24 to 27 of the 100-byte header, big-endian.
    const QByteArray header = file.read(28);
    if (header.size() < 28)
        return Status::error(QStringLiteral("文件“%1”不是数据库文件。").arg(shown(path)));
    *counter = qFromBigEndian<quint32>(header.constData() + 24);
    return Status::ok();
}

Status checkNotNewer(const QString& path, int newestVersion) {
    int version = 0;
    if (!readVersion(path, &version) || version <= newestVersion)
        return Status::ok();
    return Status::error(
        QStringLiteral("数据库文件“%1”由更新版本的程序建立（数据版本 %2，本程序只认识到版本 %3），"
                       "本程序不能打开它。请安装新版本的程序。")
            .arg(shown(path))
            .arg(version)
            .arg(newestVersion));
}

Status validate(const QString& path, const DatabaseSchema& schema) {
    if (Status s = mustExist(path); !s)
        return s;
    Database db(path, SQLITE_OPEN_READONLY);
    if (Status s = db.status(path); !s)
        return s;
    if (Status s = integrityOf(db, path); !s)
        return s;
    const QString foreign = QStringLiteral("文件“%1”不是本程序的数据库：").arg(shown(path));
    int version = 0;
    if (Status s = db.userVersion(&version); !s)
        return Status::error(foreign + s.message());
    if (version > schema.newestVersion)
        return Status::error(
            QStringLiteral(
                "文件“%1”由更新版本的程序建立（数据版本 %2，本程序只认识到版本 %3），本程序不能使用它。")
                .arg(shown(path))
                .arg(version)
                .arg(schema.newestVersion));
    for (const DatabaseSchema::Table& table : schema.tables) {
        if (table.sinceVersion > version)
            continue;
        QStringList columns;
        if (Status s = db.columnsOf(table.name, &columns); !s)
            return Status::error(foreign + s.message());
        if (columns.isEmpty())
            return Status::error(foreign + QStringLiteral("缺少数据表“%1”。").arg(table.name));
        for (const QString& column : table.columns) {
            if (!columns.contains(column, Qt::CaseInsensitive))
                return Status::error(foreign +
                                     QStringLiteral("数据表“%1”缺少字段“%2”。").arg(table.name, column));
        }
    }
    if (version < 1)
        return Status::error(foreign + QStringLiteral("数据版本 %1 未知。").arg(version));
    return Status::ok();
}

Status backup(const QString& source, const QString& target) {
    if (Status s = named(target, QStringLiteral("备份文件")); !s)
        return s;
    return copyOver(source, target, AtomicFile::patternBeside(target));
}

Status snapshot(const QString& source, const QString& target) {
    if (Status s = named(target, QStringLiteral("备份文件")); !s)
        return s;
    Database from(source, SQLITE_OPEN_READONLY);
    if (Status s = from.status(source); !s)
        return s;
    // The read transaction holds the engine's shared lock until the copy is in place, and its
    // first read fails on a journal that a broken write left behind.
    QString mode;
    Status read = from.run("BEGIN");
    if (read)
        read = from.run("SELECT count(*) FROM sqlite_master");
    if (read)
        read = from.value("PRAGMA journal_mode", &mode);
    if (!read)
        return Status::error(QStringLiteral("无法读取数据库文件“%1”：%2").arg(shown(source), read.message()));
    // With a write-ahead log the file alone is not the whole database: only a rebuild is.
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
        return rebuildOver(source, target);
    return copyBytes(source, target);
}

Status restore(const QString& source, const QString& live, const DatabaseSchema& schema) {
    if (Status s = named(source, QStringLiteral("要恢复的文件")); !s)
        return s;
    if (Status s = validate(source, schema); !s)
        return s;
    return copyOver(source, live, AtomicFile::patternBeside(live));
}

Status compact(const QString& path, const QString& temporaryTemplate) {
    if (Status s = mustExist(path); !s)
        return s;
    return copyOver(path, path, temporaryTemplate);
}

} // namespace cw::data::DatabaseFile
