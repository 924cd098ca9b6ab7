// Linked into the tests in place of updater/ReleaseKey.cpp.
#include "tests/updater/TestReleaseKey.h"

#include "updater/ReleaseKey.h"

#include <sodium.h>

namespace TestReleaseKey {
namespace {

struct KeyPair {
    QByteArray publicKey{crypto_sign_PUBLICKEYBYTES, '\0'};
    QByteArray secretKey{crypto_sign_SECRETKEYBYTES, '\0'};
    KeyPair() {
        if (sodium_init() < 0)
            qFatal("libsodium cannot start");
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                            reinterpret_cast<unsigned char*>(secretKey.data()));
    }
    QByteArray sign(const QByteArray& bytes) const {
        QByteArray signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(bytes.constData()),
                             static_cast<unsigned long long>(bytes.size()),
                             reinterpret_cast<const unsigned char*>(secretKey.constData()));
        return signature;
    }
};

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
    static const KeyPair other;
    return other.sign(bytes);
}

} // namespace TestReleaseKey

QByteArray ReleasePublicKey() {
    return TestReleaseKey::publicKey();
}
