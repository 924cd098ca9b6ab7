#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace cw::sheet {

// The streams of a compound document, the little file system inside which an xls workbook is
// kept: a header, a table of sector chains (FAT), a directory, and a second table (the mini FAT)
// for streams under the cut-off size, whose small sectors live inside the root entry's stream.
//
// Every number the file gives is checked against the file before it is used: a chain that leaves
// the table, loops, or runs past the end of the file makes the document damaged, never a crash
// or an allocation larger than the file itself.
class CompoundFile final {
public:
    // The directory of `bytes`, which must outlive the object; nullopt when the header, the
    // sector table or the directory is damaged.
    static std::optional<CompoundFile> open(QByteArrayView bytes);

    enum class Lookup { Found, Missing, Damaged };
    // The whole stream of the first entry named one of `names` (compared without case, as the
    // format does), in the order given.
    Lookup stream(std::initializer_list<QStringView> names, QByteArray& out) const;

private:
    struct Entry {
        QString name;
        int type = 0;
        quint32 start = 0;
        quint64 size = 0;
    };

    explicit CompoundFile(QByteArrayView bytes) : m_bytes(bytes) {}

    bool readHeaderAndTable();
    bool readDirectory();
    // The sectors of the chain from `start`, following `table`; nullopt when it is broken.
    static std::optional<std::vector<quint32>> chain(const std::vector<quint32>& table, quint32 start);
    // The bytes of a chain of big sectors, cut to `size`; nullopt when the file is too short.
    std::optional<QByteArray> read(const std::vector<quint32>& sectors, quint64 size) const;
    std::optional<QByteArray> readStream(const Entry& entry) const;

    QByteArrayView m_bytes;
    qsizetype m_sectorSize = 512;
    quint32 m_miniCutoff = 4096;
    quint32 m_firstDirectory = 0;
    quint32 m_firstMiniTable = 0;
    quint32 m_miniTableSectors = 0;
    std::vector<quint32> m_table;
    std::vector<quint32> m_miniTable;
    std::vector<Entry> m_entries;
};

} // namespace cw::sheet
