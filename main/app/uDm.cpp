#include "main/app/uDm.h"

#include "main/app/AppFolder.h"
#include "main/app/DatabaseSchema.h"
#include "main/app/SchemaUpgrade.h"
#include "platform/core/AppPaths.h"
#include "platform/core/AtomicFile.h"

#include <QDir>
#include <QFileInfo>

Tfmdm* fmdm = nullptr;

Tfmdm::Tfmdm(QObject* parent)
    : QObject(parent), SysConn(new cw::data::Connection(this)),
      tblsyspass(new cw::data::Table(SysConn, this)), qry1(new cw::data::Query(SysConn, this)) {
    setObjectName(QStringLiteral("fmdm"));
    tblsyspass->setTableName(QStringLiteral("pass"));
    connect(SysConn, &cw::data::Connection::afterConnect, this, &Tfmdm::SysConnAfterConnect);
    connect(SysConn, &cw::data::Connection::afterDisconnect, this, &Tfmdm::SysConnAfterDisconnect);
    SysConn->close();
    // The installation ships its database as a starter copy, so that installing again never
    // replaces the one in use; the first start puts it in place. A copy that fails leaves no file,
    // and the open below reports the missing database.
    if (!QFileInfo::exists(databasePath()) && QFileInfo::exists(starterPath()))
        (void)cw::AtomicFile::copyOver(starterPath(), databasePath());
    SysConn->setDatabasePath(databasePath());
    m_openStatus = OpenDatabase();
}

cw::Status Tfmdm::OpenDatabase() {
    if (cw::Status s = cw::data::DatabaseFile::checkNotNewer(SysConn->databasePath(), kSchemaVersion); !s)
        return s;
    if (cw::Status s = SysConn->open(); !s)
        return s;
    // A book of an older version (the one in use at the first start of this version, or an older
    // copy just restored) gets what this version keeps before any window reads it.
    if (cw::Status s = UpgradeSchema(SysConn); !s) {
        SysConn->close();
        return cw::Status::error(QStringLiteral("无法升级数据库文件“%1”：%2")
                                     .arg(QDir::toNativeSeparators(SysConn->databasePath()), s.message()));
    }
    return cw::Status::ok();
}

Tfmdm::~Tfmdm() {
    SysConn->close();
    if (fmdm == this)
        fmdm = nullptr;
}

QString Tfmdm::databasePath() {
    return AppFolder() + cw::AppPaths::localPath(QStringLiteral("data\\main.mdb"));
}

QString Tfmdm::starterPath() {
    return AppFolder() + cw::AppPaths::localPath(QStringLiteral("data\\starter.mdb"));
}

void Tfmdm::SysConnAfterConnect() {
    // A failure shows up as a closed table: the password reads then find no row.
    (void)tblsyspass->open();
    // The running balance chart fills tj before it draws; a book that can only be read gets a
    // table of this connection's own under that name, which the engine finds first.
    if (SysConn->isReadOnly())
        (void)SysConn->execute(
            QStringLiteral("CREATE TEMP TABLE tj (ID INTEGER PRIMARY KEY, ye CURRENCY, WriteDate DATETIME)"));
}

QString Tfmdm::ReadOnlyNotice() const {
    if (!SysConn->isReadOnly())
        return QString();
    return QStringLiteral("账本只能读取，本次以只读方式打开。\r") + SysConn->readOnlyReason() +
           QStringLiteral("\r可以查看、统计、画图和导出，但新增、修改和删除都不能保存。");
}

void Tfmdm::SysConnAfterDisconnect() {
    tblsyspass->close();
}
