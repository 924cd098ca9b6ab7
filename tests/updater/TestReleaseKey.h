#pragma once

#include <QByteArray>
#include <QString>

// The tests' stand-in for the release key built into the updater: the updater under test
// accepts what this key pair signs. Each test program makes its own pair at start.
namespace TestReleaseKey {

QByteArray publicKey();
// A detached signature of `bytes` by the test key.
QByteArray sign(const QByteArray& bytes);
// A key pair that is not the release key, for signatures that must be refused.
QByteArray signWithAnotherKey(const QByteArray& bytes);
// The signed statement that `program` is release `version`, by the test key or by another.
QByteArray statement(const QString& version, const QByteArray& program);
QByteArray statementWithAnotherKey(const QString& version, const QByteArray& program);
// A program file carrying `version` in its stamp: a script that, started, writes its working
// folder into the file `marker` beside itself.
QByteArray stampedProgram(const QString& version, const QByteArray& marker);

} // namespace TestReleaseKey
