#include "platform/data/Connection.h"

#include "platform/data/JetDialect.h"
#include "platform/data/JetFunctions.h"
#include "platform/data/Query.h"
#include "platform/data/Statement.h"
#include "platform/data/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

namespace cw::data {
namespace {

// Why the person cannot write the database file: the file's own permissions, or a folder where
// no journal can be made (the engine needs one beside the file for every change). Empty when
// both can be written. access() answers for the person running the program, a read-only
// file system included.
QString whyNotWritable(const QFileInfo& file) {
    // A folder that cannot be written is the whole reason even when the file is read-only too
    // (a read-only disk refuses both).
    if (::access(QFile::encodeName(file.absolutePath()).constData(), W_OK) != 0)
        return QStringLiteral("数据文件所在的文件夹“%1”不能写入（只读的文件夹或磁盘，或没有写入权限）。")
            .arg(QDir::toNativeSeparators(file.absolutePath()));
    if (::access(QFile::encodeName(file.absoluteFilePath()).constData(), W_OK) != 0)
        return QStringLiteral("数据文件“%1”设为只读，或您没有写入它的权限。")
            .arg(QDir::toNativeSeparators(file.absoluteFilePath()));
    return QString();
}

} // namespace

Connection::Connection(QObject* parent) : QObject(parent) {}

Connection::~Connection() {
    close();
    for (Query* q : m_queries)
        q->m_connection = nullptr;
}

void Connection::setDatabasePath(const QString& path) {
    m_path = path;
}

Status Connection::open() {
    if (isOpen())
        return Status::ok();
    const QString notOpened = QStringLiteral("无法打开数据库文件“%1”").arg(QDir::toNativeSeparators(m_path));
    const QFileInfo file(m_path);
    if (file.isDir())
        return Status::error(notOpened + QStringLiteral("：这是一个文件夹，不是数据库文件。"));
    if (!file.isFile())
        return Status::error(notOpened + QStringLiteral("：文件不存在。"));
    if (!file.isReadable())
        return Status::error(notOpened + QStringLiteral("：没有读取该文件的权限。"));
    if (!m_lock.tryLock(m_path, FileLock::Mode::Shared))
        return Status::error(notOpened + QStringLiteral("：文件正被其他程序独占。"));

    // A file that cannot be written is opened for reading only from the start, so that the
    // engine never tries to write it (or a journal beside it) and every read keeps working.
    m_readOnlyReason = whyNotWritable(file);
    sqlite3* db = nullptr;
    const QByteArray native = QFile::encodeName(m_path);
    const int mode = isReadOnly() ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    const int rc = sqlite3_open_v2(native.constData(), &db, mode | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 3000);
        sqlite3_extended_result_codes(db, 1);
    }
    // Reading the schema proves that the file is a database at all.
    const int checked =
        rc == SQLITE_OK ? sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr)
                        : rc;
    if (checked != SQLITE_OK || !registerJetFunctions(db)) {
        const QString reason = db ? engineMessage(db) : QStringLiteral("内存不足。");
        sqlite3_close_v2(db);
        m_lock.unlock();
        m_readOnlyReason.clear();
        return Status::error(notOpened + QStringLiteral("：") + reason);
    }
    m_db = db;
    emit afterConnect();
    return Status::ok();
}

void Connection::close() {
    if (!isOpen())
        return;
    for (Query* q : std::vector<Query*>(m_queries))
        q->close();
    // Closing ends an unfinished transaction; the engine rolls it back.
    m_transactionDepth = 0;
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_readOnlyReason.clear();
    m_lock.unlock();
    emit afterDisconnect();
}

Status Connection::prepare(const QString& engineSql, Statement* statement) {
    if (!isOpen())
        return Status::error(QStringLiteral("数据库连接未打开"));
    return statement->prepare(m_db, engineSql.toUtf8());
}

Status Connection::runScript(QByteArray engineScript) {
    if (!isOpen())
        return Status::error(QStringLiteral("数据库连接未打开"));
    while (!engineScript.trimmed().isEmpty()) {
        Statement statement;
        QByteArray rest;
        if (Status s = statement.prepare(m_db, engineScript, &rest); !s)
            return s;
        // A comment after the last statement prepares to nothing.
        if (!statement.isNull()) {
            if (Status s = statement.forEachRow([](const Statement&) {}); !s)
                return s;
        }
        engineScript = rest;
    }
    return Status::ok();
}

Status Connection::execute(const QString& jetSql, const QVariantList& params, int* rowsChanged) {
    if (!isOpen())
        return Status::error(QStringLiteral("数据库连接未打开"));
    Translation translation;
    if (Status s = translateJet(jetSql, &translation); !s)
        return s;
    QByteArray remaining = translation.sql.toUtf8();
    bool paramsBound = false;
    // Several statements change the file together or not at all: one failing undoes the ones
    // before it. A single statement stays outside, so that one that cannot run inside a
    // transaction (VACUUM) still can run alone.
    std::optional<Transaction> together;
    for (;;) {
        Statement statement;
        QByteArray tail;
        if (Status s = statement.prepare(m_db, remaining, &tail); !s)
            return s;
        if (statement.isNull()) // only blanks or comments were left
            break;
        if (!together && !tail.trimmed().isEmpty()) {
            together.emplace(this);
            if (!together->status())
                return together->status();
        }
        if (!paramsBound) {
            if (Status s = statement.bind(params); !s)
                return s;
            paramsBound = true;
        }
        bool hasRow = true;
        while (hasRow) {
            if (Status s = statement.step(&hasRow); !s)
                return s;
        }
        if (rowsChanged)
            *rowsChanged = sqlite3_changes(m_db);
        remaining = tail;
    }
    return together ? together->commit() : Status::ok();
}

qint64 Connection::lastInsertRowId() const {
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int Connection::changes() const {
    return m_db ? sqlite3_changes(m_db) : 0;
}

void Connection::attach(Query* query) {
    if (std::find(m_queries.begin(), m_queries.end(), query) == m_queries.end())
        m_queries.push_back(query);
}

void Connection::detach(Query* query) {
    m_queries.erase(std::remove(m_queries.begin(), m_queries.end(), query), m_queries.end());
}

} // namespace cw::data
