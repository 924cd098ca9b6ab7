/*
 * Saves the three XDG variables, creates the temporary folder tree, and points the variables into
 * it. It also writes a user-dirs.dirs naming the temporary Desktop, and the destructor restores
 * the saved values. Every path getter derives from root(), so the getters agree with what the
 * constructor created.
 */
#include "tests/support/TempUserFolders.h"

#include <QDir>
#include <QFile>

namespace cw::test {
namespace {
const QList<QByteArray> kVariables{"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME"};
}

TempUserFolders::TempUserFolders() {
    for (const QByteArray& name : kVariables)
        m_saved.insert(name, qgetenv(name.constData()));
    QDir().mkpath(configHome());
    QDir().mkpath(systemConfig());
    QDir().mkpath(applications());
    QDir().mkpath(desktop());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome()));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(systemConfig()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root() + QStringLiteral("data")));
    QFile dirs(configHome() + QStringLiteral("/user-dirs.dirs"));
    if (dirs.open(QIODevice::WriteOnly))
        dirs.write("XDG_DESKTOP_DIR=\"" + QFile::encodeName(desktop()) + "\"\n");
}

TempUserFolders::~TempUserFolders() {
    for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it) {
        // An empty saved value is treated as unset, and the variable is removed.
        if (it.value().isEmpty())
            qunsetenv(it.key().constData());
        else
            qputenv(it.key().constData(), it.value());
    }
}

QString TempUserFolders::root() const {
    return m_dir.path() + QLatin1Char('/');
}
QString TempUserFolders::configHome() const {
    return root() + QStringLiteral("config");
}
QString TempUserFolders::systemConfig() const {
    return root() + QStringLiteral("etc-xdg");
}
QString TempUserFolders::applications() const {
    return root() + QStringLiteral("data/applications");
}
QString TempUserFolders::desktop() const {
    return root() + QStringLiteral("Desktop");
}

} // namespace cw::test
