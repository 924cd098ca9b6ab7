#include "platform/sheet/XlsReader.h"
#include "platform/sheet/BiffWorkbook.h"
#include "platform/sheet/CompoundFile.h"

#include <charconv>

namespace cw::sheet {

QString numberText(double value) {
    if (value == 0) // and not "-0"
        return QStringLiteral("0");
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return QString::fromLatin1(text, written.ptr - text);
}

Status readXls(QByteArrayView bytes, std::vector<SheetRow>& rows, const Progress& progress) {
    // Excel 5 and later keep the workbook in a compound document; a few generators write the
    // bare record stream, which starts with its BOF record.
    if (!bytes.startsWith("\xD0\xCF\x11\xE0"))
        return readBiff(bytes, rows, progress);
    const std::optional<CompoundFile> file = CompoundFile::open(bytes);
    if (!file)
        return Status::error(damagedWorkbook());
    QByteArray stream;
    switch (file->stream({u"Workbook", u"Book"}, stream)) {
    case CompoundFile::Lookup::Found:
        return readBiff(stream, rows, progress);
    case CompoundFile::Lookup::Missing:
        return Status::error(QStringLiteral("文件是 Office 文档，但其中没有 Excel 工作簿。"));
    case CompoundFile::Lookup::Damaged:
        break;
    }
    return Status::error(damagedWorkbook());
}

} // namespace cw::sheet
