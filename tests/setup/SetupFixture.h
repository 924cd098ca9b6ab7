#pragma once

#include "tests/support/TempUserFolders.h"

#include <QDateTime>
#include <QLabel>
#include <QProgressBar>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "setup/InstallSteps.h"

// A temporary world for the setup: user folders (registry, launchers, desktop), a source folder
// to pack, a setup folder for the installer set and a target folder; packages are made with the
// real package maker.
class SetupFixture : public ::testing::Test {
protected:
    SetupFixture();
    ~SetupFixture() override;

    QString path(const QString& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }
    // Writes a file under the source folder with the given content and last-write time.
    void addSource(const QString& relative, const QByteArray& content,
                   const QDateTime& time = QDateTime(QDate(2020, 5, 17), QTime(9, 30, 12)));
    // Packs the source folder into setup/Install.dat and setup/Install.cfg.
    void makePackage(const QStringList& options = {});
    // Writes setup/Install.dat from raw bytes (for damaged packages).
    void writePackage(const QByteArray& bytes);
    void writeConfig(const QString& text);
    QString packagePath() const { return path(QStringLiteral("setup/Install.dat")); }
    QString configPath() const { return path(QStringLiteral("setup/Install.cfg")); }
    QString setupProgram() const { return path(QStringLiteral("setup/Install")); }
    QString target() const { return path(QStringLiteral("target")); }

    static QByteArray readAll(const QString& file);
    static void writeFile(const QString& file, const QByteArray& content);
    // Every file under the fixture's folder, relative, sorted.
    QStringList allFiles() const;

    cw::test::TempUserFolders users;
    QLabel lbInstallInfo, lbFileInfo, lbFileSizeInfo;
    QProgressBar pgsbInstall;
    InstallView view{&lbInstallInfo, &lbFileInfo, &lbFileSizeInfo, &pgsbInstall};

private:
    QTemporaryDir m_dir;
};
