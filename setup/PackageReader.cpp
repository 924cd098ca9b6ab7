/*
 * Reads a package strictly in sequence: open checks the header's signature and takes its file
 * count, nextEntry reads one fixed-size record and sets how many data bytes follow, and readData
 * consumes exactly those bytes. Since all of them share one file position, nextEntry and readData
 * have to alternate.
 */
#include "setup/PackageReader.h"

#include "platform/os/Gb2312.h"
#include "setup/PackageFormat.h"

bool VerifyPackageSignature(const QString& PackagePath) {
    // The temporary reader's QFile closes the package when it is destroyed.
    return PackageReader(PackagePath).open();
}

QString DamagedPackageMessage(const QString& PackagePath) {
    return QStringLiteral("文件“%1”格式不正确或已损坏，请检查！").arg(PackagePath);
}

PackageReader::PackageReader(const QString& path) : m_file(path) {}

bool PackageReader::open() {
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = m_file.read(PackageFormat::kHeaderSize);
    if (!PackageFormat::hasSignature(header))
        return false;
    // The reserved bytes are not needed: a header cut short within them still gives its count.
    m_fileCount = PackageFormat::fileCount(header);
    return true;
}

bool PackageReader::nextEntry(PackageEntry* entry) {
    // A short read means the package ended inside the entry.
    const QByteArray bytes = m_file.read(PackageFormat::kEntrySize);
    if (bytes.size() != PackageFormat::kEntrySize)
        return false;
    const PackageFormat::EntryFields fields = PackageFormat::readEntry(bytes);
    if (fields.nameLength > PackageFormat::kNameCapacity || fields.size < 0)
        return false;
    entry->name = cw::Gb2312::decode(fields.name);
    entry->size = fields.size;
    entry->dosTime = fields.dosDateTime;
    // readData counts down from here; a size of zero leaves nothing to read.
    m_remaining = fields.size;
    return true;
}

bool PackageReader::readData(const std::function<void(const char* data, qint64 size)>& sink) {
    char buffer[64 * 1024];
    while (m_remaining > 0) {
        // At most 64 KiB are read at a time and never past this entry's data, e.g. 150000 bytes
        // arrive as 65536, 65536 and 18928.
        const qint64 n = m_file.read(buffer, qMin<qint64>(m_remaining, sizeof buffer));
        // Zero bytes, or an error, before the count runs out means the package was cut short.
        if (n <= 0)
            return false;
        m_remaining -= n;
        sink(buffer, n);
    }
    return true;
}
