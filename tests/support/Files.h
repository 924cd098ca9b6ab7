#pragma once

#include <QByteArray>
#include <QString>

namespace cw::test {

// The whole content of the file at `path`; empty when it cannot be read.
QByteArray contentOf(const QString& path);

// Runs statements of the engine's own dialect directly on the database file at `path` (made
// when missing), for fixtures; a statement that fails fails the test.
void execOn(const QString& path, const QString& sql);

} // namespace cw::test
