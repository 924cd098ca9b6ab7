/*
 * Owns the program's connection to the main database and a table on its pass table. The
 * constructor points the connection at the database path, opens it and keeps the result in
 * m_openStatus. The table opens and closes with the connection through its connect and disconnect
 * signals. The destructor closes the connection and clears the global fmdm only when it points at
 * this object.
 */
#include "main/uDm.h"

#include "main/AppFolder.h"
#include "platform/core/AppPaths.h"

Tfmdm* fmdm = nullptr;

Tfmdm::Tfmdm(QObject* parent)
    : QObject(parent), SysConn(new cw::data::Connection(this)),
      tblsyspass(new cw::data::Table(SysConn, this)), qry1(new cw::data::Query(SysConn, this)) {
    setObjectName(QStringLiteral("fmdm"));
    tblsyspass->setTableName(QStringLiteral("pass"));
    // Connected before open() below, so the first connect already opens the pass table.
    connect(SysConn, &cw::data::Connection::afterConnect, this, &Tfmdm::SysConnAfterConnect);
    connect(SysConn, &cw::data::Connection::afterDisconnect, this, &Tfmdm::SysConnAfterDisconnect);
    SysConn->close();
    SysConn->setDatabasePath(databasePath());
    m_openStatus = SysConn->open();
}

Tfmdm::~Tfmdm() {
    SysConn->close();
    if (fmdm == this)
        fmdm = nullptr;
}

QString Tfmdm::databasePath() {
    // localPath turns the stored backslash name into this platform's separators before it is
    // joined to the program folder.
    return AppFolder() + cw::AppPaths::localPath(QStringLiteral("data\\main.mdb"));
}

void Tfmdm::SysConnAfterConnect() {
    // A failure shows up as a closed table: the password reads then find no row.
    (void)tblsyspass->open();
}

void Tfmdm::SysConnAfterDisconnect() {
    tblsyspass->close();
}
