#pragma once

#include "bench/JournalFixture.h"
#include "main/app/uDm.h"
#include "platform/core/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace cw::bench {

// A copy of the big journal laid out as an installation, with the data module open on it unless
// told otherwise (for what runs before the program opens its books or after it closes them).
struct BenchInstall {
    enum class DataModule { Open, None };

    QTemporaryDir dir;
    explicit BenchInstall(DataModule dataModule = DataModule::Open) : m_dataModule(dataModule) {
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        if (!QFile::copy(JournalFixture::instance().databasePath(), databasePath()))
            std::abort();
        QFile(databasePath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        AppPaths::setAppFolderOverride(dir.path());
        if (m_dataModule == DataModule::Open)
            fmdm = new Tfmdm;
    }
    ~BenchInstall() {
        if (m_dataModule == DataModule::Open)
            delete fmdm;
        AppPaths::setAppFolderOverride(QString());
    }
    QString databasePath() const { return dir.path() + QStringLiteral("/data/main.mdb"); }

private:
    const DataModule m_dataModule;
};

} // namespace cw::bench
