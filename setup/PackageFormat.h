#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The setup package: one 37-byte header (signature length 20, the signature, a signed 32-bit file
// count, 12 reserved bytes), then for each file a 209-byte entry (name length 0..200, a name area
// of 200 bytes in GB2312, a signed 32-bit size, an MS-DOS date-time) followed by the file's bytes.
// All integers little-endian.
namespace PackageFormat {

// Where each field lies, so that the package maker and the setup share one layout.
inline constexpr int kSignatureFieldSize = 21;
inline constexpr int kCountOffset = kSignatureFieldSize;
inline constexpr int kReservedSize = 12;
inline constexpr int kHeaderSize = kCountOffset + 4 + kReservedSize;

inline constexpr int kNameCapacity = 200;
inline constexpr int kNameOffset = 1;
inline constexpr int kSizeOffset = kNameOffset + kNameCapacity;
inline constexpr int kTimeOffset = kSizeOffset + 4;
inline constexpr int kEntrySize = kTimeOffset + 4;

static_assert(kHeaderSize == 37 && kEntrySize == 209);

// True when the first bytes of a package carry the signature: byte 0 is 20 and bytes 1..20 are
// the signature text, byte for byte. Only these 21 bytes decide.
bool hasSignature(const QByteArray& headerBytes);
qint32 fileCount(const QByteArray& headerBytes);

QByteArray header(qint32 fileCount);
// `name` is the entry's name in GB2312; the caller keeps it within kNameCapacity bytes.
QByteArray entry(const QByteArray& name, qint32 size, quint32 dosDateTime);

// An entry's fields as stored, unchecked.
struct EntryFields {
    int nameLength = 0; // as stored: over kNameCapacity in a damaged package
    QByteArray name;    // the name area's first nameLength bytes, at most kNameCapacity
    qint32 size = 0;    // may be negative in a damaged package
    quint32 dosDateTime = 0;
};
// Takes apart the kEntrySize bytes that entry() makes.
EntryFields readEntry(const QByteArray& entryBytes);

} // namespace PackageFormat
