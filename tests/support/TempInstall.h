#pragma once

#include <QString>
#include <QTemporaryDir>

namespace cw::test {

// A temporary folder laid out like an installation: data/main.mdb copied from the starter
// database and the program's pages in pages/, with the program folder pointed at it while the
// object lives.
class TempInstall final {
public:
    TempInstall();
    ~TempInstall();

    QString folder() const;       // with a trailing '/'
    QString databasePath() const; // folder()/data/main.mdb
    // Runs statements of the engine's own dialect directly on the file (for fixtures).
    void exec(const QString& sql) const;

private:
    QTemporaryDir m_dir;
};

} // namespace cw::test
