#pragma once

#include "platform/core/Status.h"

#include <QByteArray>
#include <QString>

// What a release says of itself, signed with the release key: which version of the main program
// it is and the SHA-256 digest of its file. The signing tool writes it beside the release
// ("tallyo.exe.release"); the updater installs a release only when the statement is signed by
// the key built into it, names a version newer than the installed program's, and its digest is
// that of the file it downloaded. An old release, even one we signed, cannot be sent again.
//
// The file is four lines of text; the signature (Ed25519, hex) covers the three lines above it,
// byte for byte:
//     cashwren-release-statement 1
//     version=1.0.1
//     sha256=<64 hex digits>
//     signature=<128 hex digits>
struct ReleaseStatement {
    QString version;   // as VersionStamp reads it from the program
    QByteArray sha256; // 32 bytes

    // The statement's file content, signed with `secretKey` (64 bytes, Ed25519).
    QByteArray signedText(const QByteArray& secretKey) const;
    // OK when the file at `path` holds a well-formed statement signed by the owner of `publicKey`.
    static cw::Status read(const QString& path, const QByteArray& publicKey, ReleaseStatement* statement);
    // OK when the file at `filePath` is the one whose digest the statement gives.
    cw::Status covers(const QString& filePath) const;
    // The SHA-256 digest of the file at `path`, read in pieces.
    static cw::Status digestOf(const QString& path, QByteArray* digest);
};
