/*
 * Builds and takes apart the package header and the fixed-size entry records at the offsets that
 * PackageFormat.h declares, so that the package maker and the setup read and write one layout. All
 * integers are stored little-endian regardless of the host.
 */
#include "setup/PackageFormat.h"

#include <QtEndian>

namespace PackageFormat {
namespace {
const QByteArray& signatureField() {
    // Byte 0 holds the text's length, 20, and the text follows it.
    static const QByteArray field = QByteArray(1, char(20)) + QByteArray("WriteByKoDrMuVeLasPy");
    return field;
}
void appendLe32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}
} // namespace

bool hasSignature(const QByteArray& headerBytes) {
    return headerBytes.size() >= signatureField().size() && headerBytes.startsWith(signatureField());
}

qint32 fileCount(const QByteArray& headerBytes) {
    // A header cut short after the signature counts as holding no files.
    if (headerBytes.size() < kCountOffset + 4)
        return 0;
    // Read as signed, so a stored 0xFFFFFFFF gives -1, which the reader takes as no files.
    return qFromLittleEndian<qint32>(headerBytes.constData() + kCountOffset);
}

QByteArray header(qint32 count) {
    QByteArray out = signatureField();
    appendLe32(out, quint32(count));
    out.append(kReservedSize, '\0');
    return out;
}

QByteArray entry(const QByteArray& name, qint32 size, quint32 dosDateTime) {
    // A longer name is cut: a 250-byte name stores length 200 and its first 200 bytes, while a
    // shorter one is padded with zero bytes to fill the 200-byte area.
    QByteArray out(1, char(qMin<qsizetype>(name.size(), kNameCapacity)));
    out.append(name.left(kNameCapacity));
    out.append(kNameCapacity - qMin<qsizetype>(name.size(), kNameCapacity), '\0');
    appendLe32(out, quint32(size));
    appendLe32(out, dosDateTime);
    return out;
}

// The caller passes at least kEntrySize bytes; the length is not checked here.
EntryFields readEntry(const QByteArray& entryBytes) {
    EntryFields fields;
    fields.nameLength = quint8(entryBytes.at(0));
    // The stored length can reach 255, so it is clamped to keep the read inside the name area.
    fields.name = entryBytes.mid(kNameOffset, qMin(fields.nameLength, kNameCapacity));
    fields.size = qFromLittleEndian<qint32>(entryBytes.constData() + kSizeOffset);
    fields.dosDateTime = qFromLittleEndian<quint32>(entryBytes.constData() + kTimeOffset);
    return fields;
}

} // namespace PackageFormat
