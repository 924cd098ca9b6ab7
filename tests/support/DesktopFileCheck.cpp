/*
 * Runs desktop-file-validate on one launcher and returns its merged output. It returns nullopt
 * when the tool is not on PATH, and a message of its own when the tool runs past 30 seconds or
 * fails without output.
 */
#include "tests/support/DesktopFileCheck.h"

#include <QProcess>
#include <QStandardPaths>

namespace cw::test {

std::optional<QString> desktopFileComplaints(const QString& launcher) {
    const QString checker = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (checker.isEmpty())
        return std::nullopt;
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(checker, {launcher});
    if (!run.waitForFinished(30000))
        return QStringLiteral("desktop-file-validate did not finish");
    const QString said = QString::fromUtf8(run.readAll()).trimmed();
    if (run.exitCode() != 0 && said.isEmpty())
        return QStringLiteral("desktop-file-validate failed with code %1").arg(run.exitCode());
    return said;
}

} // namespace cw::test
