// readSheet: which reader a file's bytes call for, and the kinds of its refusals.
#include "platform/sheet/ReadProgress.h"
#include "platform/sheet/Sheet.h"
#include "platform/sheet/SheetRows.h"
#include "platform/sheet/TextDecoding.h"
#include "platform/sheet/XlsReader.h"
#include "platform/sheet/XlsxReader.h"

#include <QFile>
#include <algorithm>

namespace cw::sheet {
namespace {

enum class Format { Csv, Xls, Xlsx };

Format formatOf(QByteArrayView head) {
    // A zip's local file header, or the end record of a zip without entries.
    if (head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06"))
        return Format::Xlsx;
    // The compound document that holds a BIFF8 workbook, or the BOF record that opens a bare
    // BIFF stream of older versions.
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return Format::Xls;
    if (head.size() >= 2 && head[0] == '\x09' && QByteArrayView("\x00\x02\x04\x08", 4).contains(head[1]))
        return Format::Xls;
    return Format::Csv;
}

// Text has no control characters but line ends, TABs and page breaks (and the end-of-file mark
// of old DOS files); binary data is full of them.
bool hasControlCharacters(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r' && u != u'\f' && u != u'\v' &&
                u != 0x1A) ||
               u == 0x7F;
    });
}

Status readCsv(QFile& file, Sheet& out, const Progress& progress) {
    const QByteArray bytes = file.readAll();
    if (bytes.size() != file.size())
        return Status::error(Status::Kind::ReadFailed, QString(), file.errorString());
    const DecodedText decoded = decodeBytes(bytes);
    if (decoded.fault == DecodedText::Fault::Undecodable || hasControlCharacters(decoded.text))
        return Status::error(Status::Kind::Unrecognised);
    if (decoded.fault == DecodedText::Fault::CutOff)
        return Status::error(Status::Kind::CutOff);
    out.encoding = decoded.encoding;
    return parseCsv(decoded.text, out.rows, progress);
}

Status readWorkbook(QFile& file, Sheet& out, const Progress& progress) {
    const QByteArray bytes = file.readAll();
    if (bytes.size() != file.size())
        return Status::error(Status::Kind::ReadFailed, QString(), file.errorString());
    return readXls(bytes, out.rows, progress);
}

Status readFile(const QString& path, Sheet& out, const Progress& progress) {
    QFile file(path);
    if (!file.exists())
        return Status::error(Status::Kind::NotFound);
    if (!file.open(QIODevice::ReadOnly))
        return Status::error(Status::Kind::NoAccess);
    if (file.size() == 0)
        return Status::error(Status::Kind::EmptyFile);
    if (file.size() > rows::kMaxBytes)
        return Status::error(Status::Kind::TooLarge, QString(),
                             QString::number(rows::kMaxBytes / (1024 * 1024)));
    Status status = Status::ok();
    switch (formatOf(file.peek(8))) {
    case Format::Csv:
        out.format = QStringLiteral("csv");
        status = readCsv(file, out, progress);
        break;
    case Format::Xls:
        out.format = QStringLiteral("xls");
        status = readWorkbook(file, out, progress);
        break;
    case Format::Xlsx:
        out.format = QStringLiteral("xlsx");
        status = readXlsx(path, out.rows, progress);
        break;
    }
    if (status && out.rows.empty())
        return Status::error(Status::Kind::NoContent, QString(), out.format);
    return status;
}

} // namespace

Status readSheet(const QString& path, Sheet& out, const Progress& progress) {
    out = Sheet();
    const Status status = readFile(path, out, progress);
    if (!status)
        out = Sheet();
    return status;
}

} // namespace cw::sheet
