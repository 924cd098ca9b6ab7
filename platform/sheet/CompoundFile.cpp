/*
 * Reads a compound document held in memory. open() checks the header, gathers the sector table
 * from the header's slots and any further list sectors, then reads the directory entries and, when
 * one is present, the mini table. stream() finds a stream entry by name, and readStream()
 * assembles its bytes: from regular sectors through m_table, or, below the mini cutoff, from
 * 64-byte mini sectors inside the root entry's stream through m_miniTable. Chains and reads are
 * checked against table and file sizes, so a damaged file gives nullopt or Lookup::Damaged.
 */
#include "platform/sheet/CompoundFile.h"

#include <QtEndian>

namespace cw::sheet {
namespace {

constexpr char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr qsizetype kHeaderSize = 512;
constexpr qsizetype kEntrySize = 128;
constexpr qsizetype kMiniSectorSize = 64;
constexpr int kHeaderTableSlots = 109;
// Sector numbers from here up are marks (end of chain, free, table sectors), not sectors.
constexpr quint32 kFirstMark = 0xFFFFFFFB;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr int kStreamEntry = 2;
constexpr int kRootEntry = 5;

quint16 u16At(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

quint32 u32At(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

} // namespace

std::optional<CompoundFile> CompoundFile::open(QByteArrayView bytes) {
    CompoundFile file(bytes);
    if (!file.readHeaderAndTable() || !file.readDirectory())
        return std::nullopt;
    return file;
}

bool CompoundFile::readHeaderAndTable() {
    if (m_bytes.size() < kHeaderSize || !m_bytes.startsWith(QByteArrayView(kSignature, 8)))
        return false;
    // A sector shift of 9 gives 512-byte sectors and 12 gives 4096; the mini sector shift at 0x20
    // must be 6, matching kMiniSectorSize.
    const quint16 shift = u16At(m_bytes, 0x1E);
    if ((shift != 9 && shift != 12) || u16At(m_bytes, 0x20) != 6)
        return false;
    m_sectorSize = qsizetype(1) << shift;
    const quint32 tableSectors = u32At(m_bytes, 0x2C);
    m_firstDirectory = u32At(m_bytes, 0x30);
    m_miniCutoff = u32At(m_bytes, 0x38);
    m_firstMiniTable = u32At(m_bytes, 0x3C);
    m_miniTableSectors = u32At(m_bytes, 0x40);
    quint32 nextListSector = u32At(m_bytes, 0x44);
    // Each table sector is a sector of the file, so a count beyond them is a lie.
    const qsizetype sectorsInFile = (m_bytes.size() + m_sectorSize - 1) / m_sectorSize;
    if (tableSectors == 0 || tableSectors > quint64(sectorsInFile))
        return false;

    std::vector<quint32> tableSectorList;
    // The header's slots hold up to 109 table sector numbers; only as many as tableSectors says
    // are taken.
    for (int slot = 0; slot < kHeaderTableSlots && tableSectorList.size() < tableSectors; ++slot)
        tableSectorList.push_back(u32At(m_bytes, 0x4C + 4 * slot));
    // The rest of the list runs on in sectors of its own, each ending with the next one's number.
    const qsizetype perListSector = m_sectorSize / 4 - 1;
    for (qsizetype hops = 0; tableSectorList.size() < tableSectors; ++hops) {
        // Limiting the hops to the file's sector count stops a list that loops back on itself.
        if (hops >= sectorsInFile || nextListSector >= kFirstMark)
            return false;
        const std::optional<QByteArray> list = read({nextListSector}, quint64(m_sectorSize));
        if (!list)
            return false;
        for (qsizetype i = 0; i < perListSector && tableSectorList.size() < tableSectors; ++i)
            tableSectorList.push_back(u32At(*list, 4 * i));
        nextListSector = u32At(*list, 4 * perListSector);
    }
    for (const quint32 sector : tableSectorList) {
        if (sector >= kFirstMark)
            return false;
    }
    const std::optional<QByteArray> table =
        read(tableSectorList, quint64(tableSectors) * quint64(m_sectorSize));
    if (!table)
        return false;
    // The table holds one 4-byte next-sector number for each sector, as chain() reads it.
    m_table.resize(size_t(table->size() / 4));
    for (size_t i = 0; i < m_table.size(); ++i)
        m_table[i] = u32At(*table, qsizetype(4 * i));
    return true;
}

bool CompoundFile::readDirectory() {
    const auto sectors = chain(m_table, m_firstDirectory);
    if (!sectors || sectors->empty())
        return false;
    const std::optional<QByteArray> directory =
        read(*sectors, quint64(sectors->size()) * quint64(m_sectorSize));
    if (!directory)
        return false;
    // Version 3 files keep only the low half of a stream's size; the high half may be garbage.
    const bool smallSectors = m_sectorSize == 512;
    for (qsizetype at = 0; at + kEntrySize <= directory->size(); at += kEntrySize) {
        const QByteArrayView raw = QByteArrayView(*directory).sliced(at, kEntrySize);
        Entry entry;
        const quint16 nameBytes = u16At(raw, 64);
        // The length counts bytes including the closing null, so 12 gives 5 characters. A length
        // outside 2..64 leaves the name empty.
        if (nameBytes >= 2 && nameBytes <= 64)
            entry.name = QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.data()), nameBytes / 2 - 1);
        entry.type = static_cast<unsigned char>(raw[66]);
        entry.start = u32At(raw, 116);
        entry.size = smallSectors ? u32At(raw, 120) : qFromLittleEndian<quint64>(raw.data() + 120);
        m_entries.push_back(std::move(entry));
    }
    // The first entry must be the root, whose stream holds the mini sectors that readStream()
    // uses.
    if (m_entries.empty() || m_entries.front().type != kRootEntry)
        return false;
    // With no mini table, m_miniTable stays empty, and a chain through it fails unless it starts
    // at end of chain.
    if (m_miniTableSectors == 0)
        return true;
    const auto miniSectors = chain(m_table, m_firstMiniTable);
    if (!miniSectors)
        return false;
    const std::optional<QByteArray> miniTable =
        read(*miniSectors, quint64(miniSectors->size()) * quint64(m_sectorSize));
    if (!miniTable)
        return false;
    m_miniTable.resize(size_t(miniTable->size() / 4));
    for (size_t i = 0; i < m_miniTable.size(); ++i)
        m_miniTable[i] = u32At(*miniTable, qsizetype(4 * i));
    return true;
}

std::optional<std::vector<quint32>> CompoundFile::chain(const std::vector<quint32>& table, quint32 start) {
    std::vector<quint32> sectors;
    // A start of kEndOfChain gives an empty chain, and a mark such as free fails the size check.
    for (quint32 sector = start; sector != kEndOfChain; sector = table[sector]) {
        // A chain visits each sector once at most: longer, it loops.
        if (sector >= table.size() || sectors.size() >= table.size())
            return std::nullopt;
        sectors.push_back(sector);
    }
    return sectors;
}

std::optional<QByteArray> CompoundFile::read(const std::vector<quint32>& sectors, quint64 size) const {
    // The wanted size may not exceed the sectors given or the file itself.
    if (size > quint64(sectors.size()) * quint64(m_sectorSize) || size > quint64(m_bytes.size()))
        return std::nullopt;
    QByteArray out;
    out.reserve(qsizetype(size));
    for (const quint32 sector : sectors) {
        // Sectors past the wanted size are ignored.
        if (out.size() >= qsizetype(size))
            break;
        // Sector n starts at (n+1) * sector size, because the header takes the first sector's
        // place. For example, with 512-byte sectors, sector 0 starts at 512.
        const qint64 from = (qint64(sector) + 1) * m_sectorSize;
        const qsizetype wanted = std::min<qsizetype>(m_sectorSize, qsizetype(size) - out.size());
        // The last sector of a file may be cut short, as long as the stream ends within it.
        if (from + wanted > m_bytes.size())
            return std::nullopt;
        out.append(m_bytes.sliced(qsizetype(from), wanted));
    }
    return out;
}

std::optional<QByteArray> CompoundFile::readStream(const Entry& entry) const {
    // Streams at or above the cutoff live in regular sectors.
    if (entry.size >= m_miniCutoff) {
        const auto sectors = chain(m_table, entry.start);
        return sectors ? read(*sectors, entry.size) : std::nullopt;
    }
    if (entry.size == 0)
        return QByteArray();
    // The mini stream is the root entry's own stream, read from regular sectors.
    const Entry& root = m_entries.front();
    const auto rootSectors = chain(m_table, root.start);
    const auto miniSectors = chain(m_miniTable, entry.start);
    if (!rootSectors || !miniSectors)
        return std::nullopt;
    const std::optional<QByteArray> miniStream = read(*rootSectors, root.size);
    if (!miniStream || entry.size > quint64(miniSectors->size()) * quint64(kMiniSectorSize))
        return std::nullopt;
    QByteArray out;
    for (const quint32 sector : *miniSectors) {
        // Mini sector n starts at n * 64 within the mini stream.
        const qint64 from = qint64(sector) * kMiniSectorSize;
        const qsizetype wanted = std::min<qsizetype>(kMiniSectorSize, qsizetype(entry.size) - out.size());
        if (wanted <= 0)
            break;
        if (from + wanted > miniStream->size())
            return std::nullopt;
        out.append(QByteArrayView(*miniStream).sliced(qsizetype(from), wanted));
    }
    return out;
}

// Names are tried in the given order, and the first stream entry matching one wins. A damaged
// stream ends the search without trying later names.
CompoundFile::Lookup CompoundFile::stream(std::initializer_list<QStringView> names, QByteArray& out) const {
    for (const QStringView name : names) {
        for (const Entry& entry : m_entries) {
            if (entry.type != kStreamEntry || entry.name.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            std::optional<QByteArray> bytes = readStream(entry);
            if (!bytes)
                return Lookup::Damaged;
            out = std::move(*bytes);
            return Lookup::Found;
        }
    }
    return Lookup::Missing;
}

} // namespace cw::sheet
