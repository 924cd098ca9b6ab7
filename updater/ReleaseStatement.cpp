/*
 * Reads, writes and checks the signed statement of a release. signedText builds the three-line
 * body from the version and digest and appends a hex Ed25519 signature line. read verifies that
 * signature over the body before it parses the version and digest lines. covers compares a file's
 * SHA-256, which digestOf computes piece by piece, with the stated digest. read and digestOf
 * initialise libsodium before they use it.
 */
#include "updater/ReleaseStatement.h"

#include "platform/core/VersionStamp.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <sodium.h>

namespace {

const QByteArray kHeading = "cashwren-release-statement 1\n";
const QByteArray kVersionKey = "version=";
const QByteArray kDigestKey = "sha256=";
const QByteArray kSignatureKey = "signature=";
// Far more than a statement needs; a server sending more is not sending a statement.
constexpr qint64 kLargest = 1024;

cw::Status malformed() {
    return cw::Status::error(QStringLiteral("版本声明的格式不正确"));
}

// Lowercase hex of exactly `bytes` bytes, or nothing.
QByteArray fromHex(const QByteArray& text, qsizetype bytes) {
    // Each byte takes two digits, so a 32-byte digest needs exactly 64 characters and a 64-byte
    // signature 128.
    if (text.size() != bytes * 2)
        return QByteArray();
    // Only lowercase digits pass, so each value has one spelling, and fromHex never sees a
    // character that is not a hex digit.
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return QByteArray();
    }
    return QByteArray::fromHex(text);
}

// The value of a line "key=value" (without its newline), or nothing when the line is another.
QByteArray valueOf(const QByteArray& line, const QByteArray& key) {
    // A line with another key and a line with an empty value both give an empty result, which the
    // callers reject.
    return line.startsWith(key) ? line.mid(key.size()) : QByteArray();
}

// The heading, the version line and the digest line, each ending in a newline: exactly the bytes
// that read takes as the signed body.
QByteArray bodyOf(const ReleaseStatement& statement) {
    return kHeading + kVersionKey + statement.version.toLatin1() + '\n' + kDigestKey +
           statement.sha256.toHex() + '\n';
}

} // namespace

QByteArray ReleaseStatement::signedText(const QByteArray& secretKey) const {
    const QByteArray body = bodyOf(*this);
    // crypto_sign_detached fills all 64 bytes; its length output is not needed, so it gets null.
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(body.constData()),
                         static_cast<unsigned long long>(body.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return body + kSignatureKey + signature.toHex() + '\n';
}

cw::Status ReleaseStatement::read(const QString& path, const QByteArray& publicKey,
                                  ReleaseStatement* statement) {
    if (sodium_init() < 0)
        return cw::Status::error(QStringLiteral("无法初始化签名验证"));
    if (publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return cw::Status::error(QStringLiteral("验证签名的公钥无效"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return cw::Status::error(QStringLiteral("无法读取版本声明“%1”").arg(QDir::toNativeSeparators(path)));
    const QByteArray text = file.read(kLargest + 1);
    // A file ending without a newline, or holding no more than the heading, is rejected before any
    // search.
    if (text.size() > kLargest || text.size() <= kHeading.size() || !text.endsWith('\n'))
        return malformed();
    // The signature is checked before anything it covers is read.
    const qsizetype signatureLine = text.lastIndexOf('\n', text.size() - 2) + 1;
    // Searching from before the final newline finds the newline that ends the digest line. The
    // body runs up to and including it, and the signature line starts just after it.
    const QByteArray body = text.left(signatureLine);
    const QByteArray signature =
        fromHex(valueOf(text.mid(signatureLine).chopped(1), kSignatureKey), crypto_sign_BYTES);
    if (signature.isEmpty())
        return malformed();
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                    reinterpret_cast<const unsigned char*>(body.constData()),
                                    static_cast<unsigned long long>(body.size()),
                                    reinterpret_cast<const unsigned char*>(publicKey.constData())) != 0)
        return cw::Status::error(QStringLiteral("版本声明的签名不正确，它不是本产品发布的或已被改动"));
    // The heading is compared only now, inside bytes the signature already vouched for.
    const QByteArray fields = body.mid(kHeading.size());
    if (!body.startsWith(kHeading) || fields.isEmpty())
        return malformed();
    // Dropping the last newline before splitting leaves exactly two lines for a well-formed body.
    // A blank or extra line changes the count.
    const QList<QByteArray> lines = fields.chopped(1).split('\n');
    if (lines.size() != 2)
        return malformed();
    ReleaseStatement read;
    // The order is fixed: the version line first, the digest line second.
    read.version = QString::fromLatin1(valueOf(lines[0], kVersionKey));
    read.sha256 = fromHex(valueOf(lines[1], kDigestKey), crypto_hash_sha256_BYTES);
    if (!cw::VersionStamp::isVersion(read.version) || read.sha256.isEmpty())
        return malformed();
    *statement = read;
    // The caller's statement is written only after every check, so a failure leaves it as it was.
    return cw::Status::ok();
}

cw::Status ReleaseStatement::covers(const QString& filePath) const {
    QByteArray digest;
    // A file that cannot be read fails with the message from digestOf, not with a mismatch.
    if (cw::Status s = digestOf(filePath, &digest); !s)
        return s;
    if (digest != sha256)
        return cw::Status::error(
            QStringLiteral("文件的 SHA-256 摘要与版本声明不符，文件不是本产品发布的版本或已被改动"));
    return cw::Status::ok();
}

cw::Status ReleaseStatement::digestOf(const QString& path, QByteArray* digest) {
    if (sodium_init() < 0)
        return cw::Status::error(QStringLiteral("无法初始化签名验证"));
    QFile file(path);
    const QString unreadable = QStringLiteral("无法读取文件“%1”").arg(QDir::toNativeSeparators(path));
    if (!file.open(QIODevice::ReadOnly))
        return cw::Status::error(unreadable);
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    // One 64 KiB buffer is reused, so memory stays the same for any file size.
    QByteArray piece(64 * 1024, '\0');
    for (;;) {
        const qint64 got = file.read(piece.data(), piece.size());
        // A read error fails the whole digest; a return of 0 means the end of the file.
        if (got < 0)
            return cw::Status::error(unreadable);
        if (got == 0)
            break;
        crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(piece.constData()),
                                  static_cast<unsigned long long>(got));
    }
    digest->resize(crypto_hash_sha256_BYTES);
    crypto_hash_sha256_final(&state, reinterpret_cast<unsigned char*>(digest->data()));
    return cw::Status::ok();
}
