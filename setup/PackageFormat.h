#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The setup package: one 37-byte header (signature length 20, the signature, a signed 32-bit file
// count, 12 reserved bytes), then for each file a 209-byte entry (name length 0..200, a name area
// of 200 bytes in GB2312, a signed 32-bit size, an MS-DOS date-time) followed by the file's bytes.
// All integers little-endian.
namespace PackageFormat {

inline constexpr int kHeaderSize = 37;
inline constexpr int kEntrySize = 209;
inline constexpr int kNameCapacity = 200;

// True when the first bytes of a package carry the signature: byte 0 is 20 and bytes 1..20 are
// the signature text, byte for byte. Only these 21 bytes decide.
bool hasSignature(const QByteArray& headerBytes);
qint32 fileCount(const QByteArray& headerBytes);

QByteArray header(qint32 fileCount);
// `name` is the entry's name in GB2312; the caller keeps it within kNameCapacity bytes.
QByteArray entry(const QByteArray& name, qint32 size, quint32 dosDateTime);

} // namespace PackageFormat
