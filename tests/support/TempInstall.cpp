/*
 * Builds a throwaway installation. The constructor copies the starter database and every page file
 * into a temporary folder, then points AppPaths at it, and the destructor clears that override
 * again. exec() runs SQL on the copied database through execOn.
 */
#include "tests/support/TempInstall.h"

#include "platform/core/AppPaths.h"
#include "tests/support/Files.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace cw::test {

TempInstall::TempInstall() {
    EXPECT_TRUE(m_dir.isValid());
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    EXPECT_TRUE(QFile::copy(QStringLiteral(CW_STARTER_DB), databasePath()));
    // The copy is set to owner read and write so tests can change it, whatever the starter file's
    // permissions were.
    QFile(databasePath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QDir(m_dir.path()).mkpath(QStringLiteral("pages"));
    const QDir pages(QStringLiteral(CW_PAGES_DIR));
    for (const QString& name : pages.entryList(QDir::Files))
        EXPECT_TRUE(QFile::copy(pages.filePath(name), folder() + QStringLiteral("pages/") + name));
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
    execOn(databasePath(), sql);
}

} // namespace cw::test
