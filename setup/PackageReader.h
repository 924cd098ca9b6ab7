#pragma once

#include <QFile>
#include <QString>
#include <functional>

struct PackageEntry {
    QString name;        // as stored, e.g. "\tallyo.exe"
    qint32 size = 0;     // bytes of data after the entry
    quint32 dosTime = 0; // last-write time, MS-DOS date-time, local
};

// True when the package can be read and begins with the signature; the file is opened for
// reading (others may keep it open too) and closed again.
bool VerifyPackageSignature(const QString& PackagePath);
// The message that a package cannot be read, lacks the signature or is damaged.
QString DamagedPackageMessage(const QString& PackagePath);

// Reads a package strictly in order: the header, then each entry and its data. A package is
// damaged when it ends before an entry or its data is complete, or an entry has a negative size
// or a name length over 200; the reader then stops.
class PackageReader final {
public:
    explicit PackageReader(const QString& path);

    // Opens the package and reads its header; false when it cannot be read or lacks the signature.
    bool open();
    // The header's count; a negative count means no files.
    qint32 fileCount() const { return m_fileCount; }
    // False when the package is damaged.
    bool nextEntry(PackageEntry* entry);
    // Reads the current entry's data in pieces, handing each to `sink`; all of it is read whatever
    // the sink does. False when the package ends early: the sink has then seen only part.
    bool readData(const std::function<void(const char* data, qint64 size)>& sink);
    void close() { m_file.close(); }

private:
    QFile m_file;
    qint32 m_fileCount = 0;
    qint64 m_remaining = 0;
};
