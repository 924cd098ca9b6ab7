/*
 * Reads the cells of the first worksheet of a BIFF5 or BIFF8 workbook stream. readBiff() makes a
 * Workbook and calls readGlobals() before readWorksheet(), because the worksheet pass uses what
 * the globals pass stores: the worksheet offset, the shared strings, the XF-to-format links, the
 * format kinds, the code page and the date mode. Records walks the 4-byte record headers with
 * bounds checks, and Continued reads data that spans a record and its CONTINUE records. Cells are
 * gathered in m_cells, ordered by row and then column, and are passed at the end to RowCollector
 * as one line per row.
 */
#include "platform/sheet/BiffWorkbook.h"
#include "platform/sheet/ReadProgress.h"
#include "platform/sheet/RowCollector.h"
#include "platform/sheet/SheetRows.h"
#include "platform/sheet/WorkbookDates.h"
#include "platform/sheet/XlsReader.h"

#include <QHash>
#include <QStringDecoder>
#include <QtEndian>
#include <cstring>
#include <map>
#include <optional>

namespace cw::sheet {
namespace {

// Record types, as the file format names them.
enum : quint16 {
    kBof2 = 0x0009,
    kBof3 = 0x0209,
    kBof4 = 0x0409,
    kFormula = 0x0006,
    kEof = 0x000A,
    kDateMode = 0x0022,
    kFilePass = 0x002F,
    kContinue = 0x003C,
    kCodePage = 0x0042,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kRString = 0x00D6,
    kXf = 0x00E0,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRk = 0x027E,
    kFormat = 0x041E,
    kBof = 0x0809,
};
// These are the version numbers found in the first two bytes of a BOF record body.
constexpr quint16 kBiff5 = 0x0500;
constexpr quint16 kBiff8 = 0x0600;
// Both versions have 256 columns; a cell beyond them is no cell a spreadsheet shows.
constexpr quint16 kColumns = 256;

// Neither reader checks bounds; each caller checks the body size before reading.
quint16 u16At(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

quint32 u32At(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

// The body is a view into the workbook stream, so the stream must outlive every Record.
struct Record {
    quint16 type = 0;
    QByteArrayView body;
};

// The records of the stream from one offset on.
class Records final {
public:
    Records(QByteArrayView stream, qsizetype at) : m_stream(stream), m_at(at) {}

    // False at the end of the stream, or at a record that runs past it (then broken()).
    bool next(Record& record) {
        // A header is 2 bytes of type and 2 bytes of size. Fewer than 4 bytes left means the end,
        // and it counts as broken only when some bytes remain. Example: with a 10-byte stream and
        // m_at at 8, next() returns false and broken() is true.
        if (m_at + 4 > m_stream.size()) {
            m_broken = m_at < m_stream.size();
            return false;
        }
        const quint16 size = u16At(m_stream, m_at + 2);
        // A body that runs past the stream also stops the walk as broken; m_at stays at that
        // record.
        if (m_at + 4 + size > m_stream.size()) {
            m_broken = true;
            return false;
        }
        record.type = u16At(m_stream, m_at);
        record.body = m_stream.sliced(m_at + 4, size);
        m_at += 4 + size;
        return true;
    }
    bool broken() const { return m_broken; }
    qsizetype position() const { return m_at; }

private:
    QByteArrayView m_stream;
    qsizetype m_at;
    bool m_broken = false;
};

// Data that one record begins and CONTINUE records carry on, read as one: only the characters of
// a string cut by a record's end start again with a byte telling their width.
class Continued final {
public:
    // The first part is the record's own body, and any CONTINUE bodies follow in order.
    explicit Continued(std::vector<QByteArrayView> parts) : m_parts(std::move(parts)) {}

    bool u8(quint8& value) { return bytes(&value, 1); }
    bool u16(quint16& value) {
        unsigned char raw[2];
        if (!bytes(raw, 2))
            return false;
        value = qFromLittleEndian<quint16>(raw);
        return true;
    }
    bool u32(quint32& value) {
        unsigned char raw[4];
        if (!bytes(raw, 4))
            return false;
        value = qFromLittleEndian<quint32>(raw);
        return true;
    }
    // Skipping crosses parts without reading any flags byte, because only characters restart with
    // one.
    bool skip(quint64 count) {
        while (count > 0) {
            if (!nextPartIfDone())
                return false;
            const qsizetype step = qsizetype(std::min<quint64>(count, quint64(left())));
            m_at += step;
            count -= quint64(step);
        }
        return true;
    }
    // `count` characters, one byte each (Latin-1) or two (UTF-16) as `wide` says.
    bool chars(quint32 count, bool wide, QString& out) {
        out.clear();
        while (count > 0) {
            // When a part ends inside the characters, the next part begins with a flags byte, and
            // its bit 0 sets the width from there on. The width can change between parts.
            if (m_at == part().size()) {
                quint8 flags = 0;
                if (!nextPartIfDone() || !u8(flags))
                    return false;
                wide = (flags & 1) != 0;
            }
            const QByteArrayView here = part().sliced(m_at);
            // n is the number of characters this part still holds. In wide mode that is half its
            // bytes, so a lone trailing byte yields n == 0, and the read fails instead of looping.
            const qsizetype n = std::min<qsizetype>(count, wide ? here.size() / 2 : here.size());
            if (n == 0)
                return false;
            if (wide) {
                for (qsizetype i = 0; i < n; ++i)
                    out += QChar(u16At(here, 2 * i));
            } else {
                out += QLatin1StringView(here.first(n));
            }
            m_at += wide ? 2 * n : n;
            count -= quint32(n);
        }
        return true;
    }

private:
    QByteArrayView part() const { return m_parts[m_part]; }
    qsizetype left() const { return part().size() - m_at; }
    // Moves to the next part only once the current one is used up, passing over empty parts.
    // Returns false when the last part is used up.
    bool nextPartIfDone() {
        while (m_part < m_parts.size() && m_at == part().size()) {
            if (m_part + 1 == m_parts.size())
                return false;
            ++m_part;
            m_at = 0;
        }
        return m_part < m_parts.size();
    }
    bool bytes(unsigned char* out, qsizetype count) {
        for (qsizetype i = 0; i < count; ++i) {
            if (!nextPartIfDone())
                return false;
            out[i] = static_cast<unsigned char>(part()[m_at++]);
        }
        return true;
    }

    std::vector<QByteArrayView> m_parts;
    size_t m_part = 0;
    qsizetype m_at = 0;
};

// A BIFF8 string after its character count: a flags byte, the counts of formatting runs and of
// East Asian phonetic data where the flags announce them, the characters, then runs and data.
bool unicodeString(Continued& in, quint32 count, QString& out) {
    // Flag 0x08 adds a 2-byte run count and flag 0x04 adds a 4-byte phonetic size. Both blocks
    // follow the characters and are skipped: for example, 2 runs and 10 phonetic bytes skip 4*2+10
    // = 18 bytes.
    quint8 flags = 0;
    quint16 runs = 0;
    quint32 extra = 0;
    if (!in.u8(flags) || ((flags & 0x08) && !in.u16(runs)) || ((flags & 0x04) && !in.u32(extra)))
        return false;
    return in.chars(count, (flags & 0x01) != 0, out) && in.skip(4ULL * runs + extra);
}

// The text encoding a BIFF5 workbook's CODEPAGE record names, for its one-byte strings.
QStringDecoder decoderFor(quint16 codePage) {
    // Code pages without a named case map to windows-N, for example 1251 to windows-1251.
    QByteArray name;
    switch (codePage) {
    case 936:
        name = "GB18030";
        break;
    case 950:
        name = "Big5";
        break;
    case 932:
        name = "Shift_JIS";
        break;
    case 367:
        name = "US-ASCII";
        break;
    case 0x8000:
    case 10000:
        name = "macintosh";
        break;
    case 0x8001:
        name = "windows-1252";
        break;
    default:
        name = "windows-" + QByteArray::number(codePage);
    }
    QStringDecoder decoder(name.constData());
    // A name the decoder does not know falls back to Latin-1, so BIFF5 text always decodes to
    // something.
    return decoder.isValid() ? std::move(decoder) : QStringDecoder(QStringDecoder::Latin1);
}

class Workbook final {
public:
    explicit Workbook(QByteArrayView stream) : m_stream(stream) {}

    Status readGlobals();
    Status readWorksheet(std::vector<SheetRow>& rows, const Progress& progress);

private:
    Status readStrings(std::vector<QByteArrayView> parts);
    void addFormat(QByteArrayView body);
    // The text of a string record's characters from `at` on: BIFF8 Unicode, or BIFF5 bytes in
    // the workbook's code page. Nullopt when they run past the record.
    std::optional<QString> recordString(QByteArrayView body, qsizetype at);
    QString numberCell(quint16 xf, double value) const;
    Status put(quint16 row, quint16 column, QString text);

    QByteArrayView m_stream;
    bool m_biff8 = true;
    bool m_date1904 = false;
    quint16 m_codePage = 1252;
    // Stays -1 until a BOUNDSHEET for a worksheet is seen; readGlobals fails if it is still -1.
    qsizetype m_sheetAt = -1;
    qsizetype m_sheetEnd = 0;
    std::vector<QString> m_strings;
    // The position in this vector is the XF index that cell records refer to, so XF records fill
    // it in file order.
    std::vector<quint16> m_xfFormats;
    QHash<quint16, WorkbookDates::Kind> m_formats;
    // A row maps to its columns and their text. std::map keeps both ordered for the final pass
    // over rows.
    std::map<quint32, std::map<quint16, QString>> m_cells;
    // Counts distinct cells only, for the kMaxCells limit in put().
    qint64 m_cellCount = 0;
};

Status Workbook::readGlobals() {
    Records records(m_stream, 0);
    Record record;
    // An empty stream, or a first record that runs past the end, is a damaged workbook.
    if (!records.next(record))
        return Status::error(damagedWorkbook());
    const bool oldBof = record.type == kBof2 || record.type == kBof3 || record.type == kBof4;
    // An old BOF type, or a BOF whose version is below BIFF5, gets the "too old" message before
    // any damage check.
    if (oldBof || (record.type == kBof && record.body.size() >= 2 && u16At(record.body, 0) < kBiff5))
        return Status::error(
            QStringLiteral("Excel 工作簿（xls）的格式太旧，请先在表格软件中另存为较新的格式再导入。"));
    if (record.type != kBof || record.body.size() < 4)
        return Status::error(damagedWorkbook());
    const quint16 version = u16At(record.body, 0);
    if (version != kBiff8 && version != kBiff5)
        return Status::error(damagedWorkbook());
    m_biff8 = version == kBiff8;
    bool encrypted = false;
    std::vector<qsizetype> sheetStarts;
    std::vector<QByteArrayView> strings;
    bool inStrings = false;
    // The walk stops at EOF, at the end of the stream, or at a broken record.
    while (records.next(record) && record.type != kEof) {
        const QByteArrayView body = record.body;
        // A CONTINUE joins the string table only when it follows the SST or another CONTINUE of
        // it. Any other record clears inStrings first.
        if (record.type == kContinue) {
            if (inStrings)
                strings.push_back(body);
            continue;
        }
        inStrings = false;
        switch (record.type) {
        case kFilePass:
            encrypted = true;
            break;
        case kCodePage:
            if (body.size() >= 2)
                m_codePage = u16At(body, 0);
            break;
        case kDateMode:
            m_date1904 = body.size() >= 2 && u16At(body, 0) == 1;
            break;
        case kFormat:
            addFormat(body);
            break;
        case kXf:
            if (body.size() >= 4)
                m_xfFormats.push_back(u16At(body, 2));
            break;
        case kBoundSheet:
            // The first sheet that is a worksheet, not a chart or a macro sheet.
            if (body.size() >= 6) {
                sheetStarts.push_back(qsizetype(u32At(body, 0)));
                // Byte 5 is the sheet type, where 0 is a worksheet. Every sheet's offset is kept
                // so the end of the chosen sheet can be found.
                if (m_sheetAt < 0 && body[5] == 0)
                    m_sheetAt = sheetStarts.back();
            }
            break;
        case kSst:
            // An SST restarts the parts, so a second SST replaces the first.
            strings = {body};
            inStrings = true;
            break;
        default:
            break;
        }
    }
    // A password-protected workbook gets its own message even when its records also look broken.
    if (encrypted)
        return Status::error(
            QStringLiteral("Excel 工作簿（xls）设有密码保护，请先在表格软件中取消密码再导入。"));
    if (records.broken())
        return Status::error(damagedWorkbook());
    if (m_sheetAt < 0)
        return Status::error(QStringLiteral("Excel 工作簿（xls）中没有工作表。"));
    // The worksheet ends where the sheet after it starts, for telling the progress of its read.
    m_sheetEnd = m_stream.size();
    // Example: sheets at 1000, 5000 and 9000 with m_sheetAt 5000 give m_sheetEnd 9000. The last
    // sheet ends at the stream's size.
    for (const qsizetype start : sheetStarts) {
        if (start > m_sheetAt && start < m_sheetEnd)
            m_sheetEnd = start;
    }
    return strings.empty() ? Status::ok() : readStrings(std::move(strings));
}

Status Workbook::readStrings(std::vector<QByteArrayView> parts) {
    Continued in(std::move(parts));
    quint32 total = 0;
    quint32 unique = 0;
    // The table begins with the total count of string uses and then the count of unique strings;
    // only the unique count drives the loop.
    if (!in.u32(total) || !in.u32(unique))
        return Status::error(damagedWorkbook());
    // Each string takes three bytes at least, which bounds what a false count can reserve.
    m_strings.reserve(std::min<size_t>(unique, size_t(m_stream.size() / 3)));
    for (quint32 i = 0; i < unique; ++i) {
        quint16 count = 0;
        QString text;
        // Some writers count more strings than they write: the table ends with its records.
        if (!in.u16(count))
            break;
        if (!unicodeString(in, count, text))
            return Status::error(damagedWorkbook());
        m_strings.push_back(std::move(text));
    }
    return Status::ok();
}

void Workbook::addFormat(QByteArrayView body) {
    if (body.size() < 3)
        return;
    // Both versions store the format id first. BIFF8 has a 2-byte character count at byte 2 and
    // the string at byte 4; BIFF5 has a 1-byte length at byte 2 and code-page bytes from byte 3.
    const quint16 id = u16At(body, 0);
    QString code;
    if (m_biff8) {
        Continued in({body.sliced(4)});
        if (body.size() < 5 || !unicodeString(in, u16At(body, 2), code))
            return;
    } else {
        const qsizetype length = static_cast<unsigned char>(body[2]);
        if (3 + length > body.size())
            return;
        code = decoderFor(m_codePage)(body.sliced(3, length));
    }
    // QHash::insert replaces, so a later FORMAT with the same id wins.
    m_formats.insert(id, WorkbookDates::ofFormatCode(code));
}

std::optional<QString> Workbook::recordString(QByteArrayView body, qsizetype at) {
    if (at + 2 > body.size())
        return std::nullopt;
    const quint16 count = u16At(body, at);
    if (m_biff8) {
        QString text;
        Continued in({body.sliced(at + 2)});
        // A zero count gives empty text without reading a flags byte.
        if (count > 0 && !unicodeString(in, count, text))
            return std::nullopt;
        return text;
    }
    // BIFF5 text is count bytes in the code page, with no flags byte.
    if (at + 2 + count > body.size())
        return std::nullopt;
    return QString(decoderFor(m_codePage)(body.sliced(at + 2, count)));
}

QString Workbook::numberCell(quint16 xf, double value) const {
    using WorkbookDates::Kind;
    Kind kind = Kind::Number;
    // An XF index past the XF records leaves the value a plain number.
    if (xf < m_xfFormats.size()) {
        const quint16 format = m_xfFormats[xf];
        // A FORMAT record of the id takes precedence over the built-in kind for that id.
        kind = m_formats.value(format, WorkbookDates::ofBuiltinFormat(format));
    }
    if (kind != Kind::Number) {
        // Empty date text falls back to the number's own text.
        if (QString date = WorkbookDates::text(value, kind, m_date1904); !date.isEmpty())
            return date;
    }
    return numberText(value);
}

Status Workbook::put(quint16 row, quint16 column, QString text) {
    // Cells past column 255 are dropped without an error.
    if (column >= kColumns)
        return Status::ok();
    // insert_or_assign reports true only on insertion, so a second record for the same cell
    // replaces the text without counting it again.
    if (m_cells[row].insert_or_assign(column, rows::cellText(text)).second)
        ++m_cellCount;
    return m_cellCount > rows::kMaxCells ? RowCollector::tooBig() : Status::ok();
}

// If bit 1 is set, the upper 30 bits are a signed integer. Otherwise they are the high bits of a
// double whose low 32 bits are zero. Bit 0 divides the result by 100. Example: 0x192 gives 402 >>
// 2 = 100, and 0x193 gives 100 / 100 = 1.
double rkValue(quint32 rk) {
    double value = 0;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

Status Workbook::readWorksheet(std::vector<SheetRow>& rows, const Progress& progress) {
    // An offset at or past the stream's end cannot hold the worksheet's BOF.
    if (m_sheetAt >= m_stream.size())
        return Status::error(damagedWorkbook());
    Records records(m_stream, m_sheetAt);
    Record record;
    if (!records.next(record) || record.type != kBof)
        return Status::error(damagedWorkbook());
    ReadProgress report(progress, m_sheetEnd - m_sheetAt);
    // A formula whose result is text leaves it to the STRING record that follows.
    std::optional<std::pair<quint16, quint16>> awaitingText;
    while (records.next(record) && record.type != kEof) {
        const QByteArrayView body = record.body;
        // The position is clamped to m_sheetEnd so the reported progress never exceeds the total
        // given to ReadProgress.
        if (!report.at(std::min(records.position(), m_sheetEnd) - m_sheetAt))
            return ReadProgress::cancelled();
        if (record.type == kString && awaitingText) {
            const auto [row, column] = *awaitingText;
            // The pending cell is cleared before parsing, so text that fails to parse just leaves
            // the cell empty.
            awaitingText.reset();
            if (std::optional<QString> text = recordString(body, 0); text) {
                if (Status s = put(row, column, std::move(*text)); !s)
                    return s;
            }
            continue;
        }
        // Every cell record starts with its row, column and format; others are no concern here.
        if (body.size() < 6)
            continue;
        const quint16 row = u16At(body, 0);
        const quint16 column = u16At(body, 2);
        const quint16 xf = u16At(body, 4);
        Status status = Status::ok();
        switch (record.type) {
        case kLabelSst: {
            if (body.size() < 10)
                return Status::error(damagedWorkbook());
            const quint32 index = u32At(body, 6);
            if (index >= m_strings.size())
                return Status::error(damagedWorkbook());
            status = put(row, column, m_strings[index]);
            break;
        }
        case kLabel:
        case kRString: {
            // LABEL and RSTRING both keep their text at byte 6; the runs of an RSTRING after the
            // text are not read.
            std::optional<QString> text = recordString(body, 6);
            if (!text)
                return Status::error(damagedWorkbook());
            status = put(row, column, std::move(*text));
            break;
        }
        case kNumber:
            if (body.size() >= 14)
                status = put(row, column, numberCell(xf, qFromLittleEndian<double>(body.data() + 6)));
            break;
        case kRk:
            if (body.size() >= 10)
                status = put(row, column, numberCell(xf, rkValue(u32At(body, 6))));
            break;
        case kMulRk:
            // After the row and first column come 6-byte entries (XF, RK), and the last column
            // fills the final 2 bytes. Example: a 24-byte body gives entries at 4, 10 and 16 for
            // columns column..column+2. The loop stops at the first failing put().
            for (qsizetype at = 4, next = column; at + 6 <= body.size() - 2 && status; at += 6, ++next)
                status = put(row, quint16(next), numberCell(u16At(body, at), rkValue(u32At(body, at + 2))));
            break;
        case kFormula:
            if (body.size() < 14)
                break;
            // Bytes 12 and 13 equal to 0xFFFF mark a non-number result typed by byte 6: 0 is text
            // in the next STRING record, and 1 is a boolean held in byte 8. Other types add no
            // cell. Otherwise bytes 6 to 13 are the cached double.
            if (u16At(body, 12) != 0xFFFF) {
                status = put(row, column, numberCell(xf, qFromLittleEndian<double>(body.data() + 6)));
            } else if (body[6] == 0) {
                awaitingText = std::pair(row, column);
            } else if (body[6] == 1) {
                status = put(row, column, body[8] ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
            }
            break;
        case kBoolErr:
            // Byte 7 of zero means byte 6 is a boolean; error values add no cell.
            if (body.size() >= 8 && body[7] == 0)
                status = put(row, column, body[6] ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
            break;
        default:
            break;
        }
        if (!status)
            return status;
    }
    // A broken record in the sheet fails the whole read, even after cells were gathered.
    if (records.broken())
        return Status::error(damagedWorkbook());
    RowCollector collector(rows);
    for (auto& [row, cells] : m_cells) {
        // The width runs to the highest used column, and the columns in between stay empty.
        // Example: cells in columns 0 and 3 give a width of 4.
        const qsizetype width = qsizetype(cells.rbegin()->first) + 1;
        if (!collector.hasRoomFor(width))
            return RowCollector::tooBig();
        QStringList line(width);
        for (auto& [column, text] : cells)
            line[column] = std::move(text);
        // Row numbers are passed 1-based, as the row record stores them 0-based.
        if (Status s = collector.addWorkbookRow(int(row) + 1, std::move(line)); !s)
            return s;
    }
    return report.finish() ? Status::ok() : ReadProgress::cancelled();
}

} // namespace

QString damagedWorkbook() {
    return QStringLiteral("Excel 工作簿（xls）已损坏或不完整，无法读取。");
}

// readGlobals() must succeed before readWorksheet(), which depends on the sheet offset, strings
// and formats it stores.
Status readBiff(QByteArrayView stream, std::vector<SheetRow>& rows, const Progress& progress) {
    Workbook workbook(stream);
    if (Status s = workbook.readGlobals(); !s)
        return s;
    return workbook.readWorksheet(rows, progress);
}

} // namespace cw::sheet
