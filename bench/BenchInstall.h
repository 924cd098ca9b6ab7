#pragma once

#include "bench/JournalFixture.h"
#include "main/uDm.h"
#include "platform/core/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace cw::bench {

// A copy of the big journal laid out as an installation, with the data module open on it.
struct BenchInstall {
    QTemporaryDir dir;
    BenchInstall() {
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        if (!QFile::copy(JournalFixture::instance().databasePath(), databasePath()))
            std::abort();
        QFile(databasePath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        AppPaths::setAppFolderOverride(dir.path());
        fmdm = new Tfmdm;
    }
    ~BenchInstall() {
        delete fmdm;
        AppPaths::setAppFolderOverride(QString());
    }
    QString databasePath() const { return dir.path() + QStringLiteral("/data/main.mdb"); }
};

} // namespace cw::bench
