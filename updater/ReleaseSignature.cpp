#include "updater/ReleaseSignature.h"

#include <QDir>
#include <QFile>
#include <sodium.h>

namespace ReleaseSignature {

cw::Status verify(const QString& filePath, const QString& signaturePath, const QByteArray& publicKey) {
    if (sodium_init() < 0)
        return cw::Status::error(QStringLiteral("无法初始化签名验证"));
    if (publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return cw::Status::error(QStringLiteral("验证签名的公钥无效"));
    QFile signatureFile(signaturePath);
    if (!signatureFile.open(QIODevice::ReadOnly))
        return cw::Status::error(
            QStringLiteral("无法读取签名文件“%1”").arg(QDir::toNativeSeparators(signaturePath)));
    // Read one byte more than a signature has, so that a longer file is told apart.
    const QByteArray signature = signatureFile.read(crypto_sign_BYTES + 1);
    if (signature.size() != crypto_sign_BYTES)
        return cw::Status::error(QStringLiteral("签名文件格式不正确"));
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return cw::Status::error(QStringLiteral("无法读取文件“%1”").arg(QDir::toNativeSeparators(filePath)));
    // A plain Ed25519 signature covers the whole message at once; a mapping spares a copy of a
    // program file in memory. An empty file cannot be mapped and is checked as empty bytes.
    const qint64 size = file.size();
    const uchar* bytes = size > 0 ? file.map(0, size) : nullptr;
    if (size > 0 && !bytes)
        return cw::Status::error(QStringLiteral("无法读取文件“%1”").arg(QDir::toNativeSeparators(filePath)));
    static const unsigned char kNothing = 0;
    const int verdict = crypto_sign_verify_detached(
        reinterpret_cast<const unsigned char*>(signature.constData()), bytes ? bytes : &kNothing,
        static_cast<unsigned long long>(size), reinterpret_cast<const unsigned char*>(publicKey.constData()));
    if (verdict != 0)
        return cw::Status::error(QStringLiteral("文件的签名不正确，文件不是本产品发布的版本或已被改动"));
    return cw::Status::ok();
}

} // namespace ReleaseSignature
