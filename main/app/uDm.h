#pragma once

#include "platform/core/Status.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/Table.h"

#include <QObject>

// The data module: owner of the program's one database connection, the password table and the
// shared reminder query. Every window reaches the database through it.
class Tfmdm final : public QObject {
    Q_OBJECT
public:
    explicit Tfmdm(QObject* parent = nullptr);
    ~Tfmdm() override;

    // Why the connection could not be opened at creation; OK when it is open.
    const cw::Status& openStatus() const { return m_openStatus; }
    // Opens SysConn on the database file (and with it the password table). A file made by a
    // newer version of the program is refused before anything opens it for writing; one of an
    // older version is upgraded to this version's schema (UpgradeSchema), or, when that fails,
    // closed again with the reason.
    cw::Status OpenDatabase();
    // What the person is told once at start when the book can only be read (and why); empty
    // when it can be written.
    QString ReadOnlyNotice() const;
    // The database file the connection opens: the program folder's data\main.mdb.
    static QString databasePath();
    // The starter database shipped with the program (data\starter.mdb), copied to the database
    // path at creation when no database is there yet.
    static QString starterPath();

    cw::data::Connection* SysConn;
    // The password row; open exactly while SysConn is open.
    cw::data::Table* tblsyspass;
    // The events to remind of, shared by the start-up check, the event page and the reminder window.
    cw::data::Query* qry1;

private:
    void SysConnAfterConnect();
    void SysConnAfterDisconnect();

    cw::Status m_openStatus = cw::Status::ok();
};

extern Tfmdm* fmdm;
