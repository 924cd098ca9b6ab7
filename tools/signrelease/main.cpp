// sign-release: signs a release of the main program for the updater, and makes the key pair.
//
//   sign-release --new-key KEYFILE   writes a new secret key to KEYFILE (readable by its owner
//                                    only, never over an existing file) and prints the public
//                                    key as hex, for the constant in updater/ReleaseKey.cpp
//   sign-release KEYFILE FILE        writes FILE.sig, the Ed25519 signature of FILE's bytes,
//                                    and FILE.release, the signed statement of the version
//                                    stamped into FILE and of FILE's SHA-256 digest; prints
//                                    the public key that checks them. A FILE without a version
//                                    stamp is refused: the updater could not tell it from an
//                                    older release.
//
// The secret key is kept away from the repository; whoever holds it can ship code to every
// installation.
#include "platform/core/AtomicFile.h"
#include "platform/core/VersionStamp.h"
#include "updater/ReleaseStatement.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "sign-release: %s\n", message.toLocal8Bit().constData());
    return 1;
}

int usage() {
    std::fputs("usage: sign-release --new-key KEYFILE\n       sign-release KEYFILE FILE\n", stderr);
    return 2;
}

QByteArray publicKeyOf(const QByteArray& secretKey) {
    QByteArray publicKey(crypto_sign_PUBLICKEYBYTES, '\0');
    crypto_sign_ed25519_sk_to_pk(reinterpret_cast<unsigned char*>(publicKey.data()),
                                 reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return publicKey;
}

int newKey(const QString& keyPath) {
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(publicKey, secretKey);
    // Created here and only here, for the owner alone: an existing key is never replaced.
    const QByteArray path = QFile::encodeName(keyPath);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(QStringLiteral("cannot create %1 (does it exist already?)").arg(keyPath));
    const bool written =
        ::write(fd, secretKey, sizeof secretKey) == ssize_t(sizeof secretKey) && ::fsync(fd) == 0;
    ::close(fd);
    sodium_memzero(secretKey, sizeof secretKey);
    if (!written) {
        ::unlink(path.constData());
        return fail(QStringLiteral("cannot write %1").arg(keyPath));
    }
    const QByteArray hex = QByteArray(reinterpret_cast<const char*>(publicKey), sizeof publicKey).toHex();
    std::printf("%s\n", hex.constData());
    return 0;
}

int sign(const QString& keyPath, const QString& filePath) {
    QFile keyFile(keyPath);
    if (!keyFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read the key %1").arg(keyPath));
    const QByteArray secretKey = keyFile.readAll();
    if (secretKey.size() != crypto_sign_SECRETKEYBYTES)
        return fail(QStringLiteral("%1 is not a key made by --new-key").arg(keyPath));
    ReleaseStatement statement;
    if (cw::Status s = cw::VersionStamp::read(filePath, &statement.version); !s)
        return fail(s.message());
    if (statement.version.isEmpty())
        return fail(QStringLiteral("%1 carries no version stamp").arg(filePath));
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(filePath));
    const QByteArray bytes = file.readAll();
    statement.sha256 = QByteArray(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256(reinterpret_cast<unsigned char*>(statement.sha256.data()),
                       reinterpret_cast<const unsigned char*>(bytes.constData()),
                       static_cast<unsigned long long>(bytes.size()));
    QByteArray signature(crypto_sign_BYTES, '\0');
    const auto* message = reinterpret_cast<const unsigned char*>(bytes.constData());
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr, message,
                         static_cast<unsigned long long>(bytes.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    // Checked once more with the public half, so that a damaged key file never ships a release
    // that no updater would accept.
    if (crypto_sign_verify_detached(
            reinterpret_cast<const unsigned char*>(signature.constData()), message,
            static_cast<unsigned long long>(bytes.size()),
            reinterpret_cast<const unsigned char*>(publicKeyOf(secretKey).constData())) != 0)
        return fail(QStringLiteral("%1 does not hold a valid key").arg(keyPath));
    if (cw::Status s = cw::AtomicFile::writeAll(filePath + QStringLiteral(".sig"), signature); !s)
        return fail(s.message());
    if (cw::Status s =
            cw::AtomicFile::writeAll(filePath + QStringLiteral(".release"), statement.signedText(secretKey));
        !s)
        return fail(s.message());
    std::printf("%s\n", publicKeyOf(secretKey).toHex().constData());
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (sodium_init() < 0)
        return fail(QStringLiteral("libsodium cannot start"));
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == u"--new-key")
        return newKey(args[1]);
    if (args.size() == 2 && !args[0].startsWith(u"--"))
        return sign(args[0], args[1]);
    return usage();
}
