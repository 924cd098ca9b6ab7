#pragma once

#include "platform/core/Status.h"

#include <QByteArray>
#include <QString>

// Checks a release against its detached signature: an Ed25519 signature (64 bytes) over the
// file's bytes, as the sign-release tool writes it.
namespace ReleaseSignature {

// OK only when `signaturePath` holds a signature by the owner of `publicKey` over exactly the
// bytes of `filePath`. The message of a failure says what is wrong, for a person.
cw::Status verify(const QString& filePath, const QString& signaturePath, const QByteArray& publicKey);

} // namespace ReleaseSignature
