#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace cw::test {

// The whole content of the file at `path`; empty when it cannot be read.
QByteArray contentOf(const QString& path);

// Runs statements of the engine's own dialect directly on the database file at `path` (made
// when missing), for fixtures; a statement that fails fails the test.
void execOn(const QString& path, const QString& sql);

// One text per row of a single-column query on the database file at `path`, opened for reading
// only; "!" when the file cannot be opened or the query cannot run.
QStringList columnOn(const QString& path, const char* sql);

} // namespace cw::test
