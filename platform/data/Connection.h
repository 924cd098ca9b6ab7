#pragma once

#include "platform/core/FileLock.h"
#include "platform/core/Status.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <vector>

struct sqlite3;

namespace cw::data {

class Query;
class Statement;

// The one connection of a program on its database file. Other processes may open the same file
// at the same time. Closing the connection closes every result set on it and releases the file
// completely, so that a plain copy of the file is the whole database.
class Connection final : public QObject {
    Q_OBJECT
public:
    explicit Connection(QObject* parent = nullptr);
    ~Connection() override;

    void setDatabasePath(const QString& path);
    QString databasePath() const { return m_path; }

    // Opens the file named by databasePath(); a missing file or one that is not a database fails
    // with a message naming the file. A file the person may read but not write (its own
    // permissions, or a folder where the engine cannot put its journal) opens for reading only:
    // see readOnlyReason(). Emits afterConnect on success.
    Status open();
    // Closes every open result set on this connection, then the file; emits afterDisconnect.
    void close();
    bool isOpen() const { return m_db != nullptr; }
    // Why the open file can only be read, in a person's words; empty when it can be written.
    const QString& readOnlyReason() const { return m_readOnlyReason; }
    bool isReadOnly() const { return !m_readOnlyReason.isEmpty(); }

    // Runs statements of the program's dialect that return no rows (several, separated by ';',
    // are run in order, in one transaction); `rowsChanged` receives the rows the last one changed.
    Status execute(const QString& jetSql, const QVariantList& params = {}, int* rowsChanged = nullptr);
    // Prepares one statement of the engine's own dialect.
    Status prepare(const QString& engineSql, Statement* statement);
    // Runs every statement of a script in the engine's own dialect, in order, passing over the
    // rows they return. It opens no transaction: the caller's holds the script.
    Status runScript(QByteArray engineScript);

    sqlite3* handle() const { return m_db; }
    qint64 lastInsertRowId() const;
    int changes() const;

signals:
    void afterConnect();
    void afterDisconnect();

private:
    friend class Query;
    friend class Transaction;
    void attach(Query* query);
    void detach(Query* query);

    QString m_path;
    QString m_readOnlyReason;
    sqlite3* m_db = nullptr;
    FileLock m_lock;
    std::vector<Query*> m_queries;
    int m_transactionDepth = 0; // transactions open on this connection, nested
};

} // namespace cw::data
