#include "setup/SetupCompanions.h"

#include "platform/core/AppPaths.h"

#include <QFileInfo>

SetupCompanions SetupCompanions::of(const QString& programPath) {
    const QFileInfo program(programPath);
    const QString folder = program.absolutePath() + QLatin1Char('/');
    // The extension is replaced; a program without one (as programs are here) gets one added.
    const QString base =
        folder + (program.suffix().isEmpty() ? program.fileName() : program.completeBaseName());
    SetupCompanions c;
    c.PackagePath = base + QStringLiteral(".dat");
    c.ConfigPath = base + QStringLiteral(".cfg");
    c.UninstallerSource = folder + cw::AppPaths::localPath(QStringLiteral("UnInstall.exe"));
    c.UninstallConfigSource = folder + QStringLiteral("UnInstall.cfg");
    return c;
}
