// Linked into the tests in place of updater/ReleaseKey.cpp.
#include "tests/updater/TestReleaseKey.h"

#include "platform/core/VersionStamp.h"
#include "updater/ReleaseKey.h"
#include "updater/ReleaseStatement.h"

#include <sodium.h>

namespace TestReleaseKey {
namespace {

// Each KeyPair makes a fresh Ed25519 pair at construction, in buffers sized by libsodium's
// constants, so the keys differ on every run.
struct KeyPair {
    QByteArray publicKey{crypto_sign_PUBLICKEYBYTES, '\0'};
    QByteArray secretKey{crypto_sign_SECRETKEYBYTES, '\0'};
    KeyPair() {
        // libsodium must be initialised before any other call; a second pair's call returns 1,
        // which passes, and only a failure below zero stops the program.
        if (sodium_init() < 0)
            qFatal("libsodium cannot start");
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                            reinterpret_cast<unsigned char*>(secretKey.data()));
    }
    // A detached signature holds only the crypto_sign_BYTES signature, not the message; the null
    // argument declines the signature length.
    QByteArray sign(const QByteArray& bytes) const {
        QByteArray signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(bytes.constData()),
                             static_cast<unsigned long long>(bytes.size()),
                             reinterpret_cast<const unsigned char*>(secretKey.constData()));
        return signature;
    }
    // The statement binds the version to the SHA-256 of the exact program bytes and is signed with
    // this pair's secret key, so even one extra byte gives a digest that no longer matches.
    QByteArray statement(const QString& version, const QByteArray& program) const {
        ReleaseStatement statement;
        statement.version = version;
        statement.sha256 = QByteArray(crypto_hash_sha256_BYTES, '\0');
        crypto_hash_sha256(reinterpret_cast<unsigned char*>(statement.sha256.data()),
                           reinterpret_cast<const unsigned char*>(program.constData()),
                           static_cast<unsigned long long>(program.size()));
        return statement.signedText(secretKey);
    }
};

// Function-local statics are built on first use and live until exit, so the other pair is made
// once and differs from the test pair.
const KeyPair& anotherPair() {
    static const KeyPair other;
    return other;
}

const KeyPair& testPair() {
    static const KeyPair pair;
    return pair;
}

} // namespace

QByteArray publicKey() {
    return testPair().publicKey;
}

QByteArray sign(const QByteArray& bytes) {
    return testPair().sign(bytes);
}

QByteArray signWithAnotherKey(const QByteArray& bytes) {
    return anotherPair().sign(bytes);
}

QByteArray statement(const QString& version, const QByteArray& program) {
    return testPair().statement(version, program);
}

QByteArray statementWithAnotherKey(const QString& version, const QByteArray& program) {
    return anotherPair().statement(version, program);
}

// Started, the script records its working folder in the marker file beside it; the version is
// appended as Latin-1 right after the stamp prefix.
QByteArray stampedProgram(const QString& version, const QByteArray& marker) {
    // The shell stops reading at exit, before the stamp and its closing NUL.
    return "#!/bin/sh\npwd > \"$(dirname \"$0\")/" + marker + "\"\nexit 0\n" +
           QByteArray(CW_VERSION_STAMP("")) + version.toLatin1() + '\0';
}

} // namespace TestReleaseKey

// The updater's release key is the test pair's public key, so what sign() and statement() produce
// verifies and what the other pair signs does not.
QByteArray ReleasePublicKey() {
    return TestReleaseKey::publicKey();
}
