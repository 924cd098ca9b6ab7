#pragma once

#include <QByteArray>

// The tests' stand-in for the release key built into the updater: the updater under test
// accepts what this key pair signs. Each test program makes its own pair at start.
namespace TestReleaseKey {

QByteArray publicKey();
// A detached signature of `bytes` by the test key.
QByteArray sign(const QByteArray& bytes);
// A key pair that is not the release key, for signatures that must be refused.
QByteArray signWithAnotherKey(const QByteArray& bytes);

} // namespace TestReleaseKey
