#pragma once

#include <QString>

// The files shipped beside the setup program, fixed once from its own path: X.dat and X.cfg for
// a program X (or X.exe), and the uninstaller with its configuration.
struct SetupCompanions {
    QString PackagePath;
    QString ConfigPath;
    QString UninstallerSource;
    QString UninstallConfigSource;

    static SetupCompanions of(const QString& programPath);
};
