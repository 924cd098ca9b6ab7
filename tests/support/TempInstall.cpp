#include "tests/support/TempInstall.h"

#include "platform/core/AppPaths.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace cw::test {

TempInstall::TempInstall() {
    EXPECT_TRUE(m_dir.isValid());
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    EXPECT_TRUE(QFile::copy(QStringLiteral(CW_STARTER_DB), databasePath()));
    QFile(databasePath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    AppPaths::setAppFolderOverride(m_dir.path());
}

TempInstall::~TempInstall() {
    AppPaths::setAppFolderOverride(QString());
}

QString TempInstall::folder() const {
    return m_dir.path() + QLatin1Char('/');
}

QString TempInstall::databasePath() const {
    return folder() + QStringLiteral("data/main.mdb");
}

void TempInstall::exec(const QString& sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(databasePath()).constData(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

} // namespace cw::test
