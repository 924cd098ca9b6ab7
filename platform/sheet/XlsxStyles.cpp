/*
 * Builds, from styles.xml, the Kind of each cell style. A style's position in cellXfs is the
 * number a cell's s= gives, and its numFmtId is looked up in the workbook's own numFmts before the
 * built-in ids.
 */
#include "platform/sheet/XlsxStyles.h"
#include "platform/sheet/XmlPart.h"

#include <QHash>

namespace cw::sheet {

Status XlsxStyles::read(XmlArchive& archive, const QString& name) {
    XmlPart part(archive, name);
    if (Status s = part.open(); !s)
        return s;
    QHash<int, WorkbookDates::Kind> ownFormats;
    std::vector<int> formatOfStyle;
    // numFmt also appears in differential formats and xf in cell style formats; only those of
    // numFmts and cellXfs count.
    bool inFormats = false;
    bool inStyles = false;
    while (part.next()) {
        if (part.isStart(QLatin1StringView("numFmts")) || part.isEnd(QLatin1StringView("numFmts")))
            inFormats = part.isStartElement();
        else if (part.isStart(QLatin1StringView("cellXfs")) || part.isEnd(QLatin1StringView("cellXfs")))
            inStyles = part.isStartElement();
        else if (inFormats && part.isStart(QLatin1StringView("numFmt")))
            ownFormats.insert(part.attribute(QLatin1StringView("numFmtId")).toInt(),
                              WorkbookDates::ofFormatCode(part.attribute(QLatin1StringView("formatCode"))));
        else if (inStyles && part.isStart(QLatin1StringView("xf")))
            formatOfStyle.push_back(part.attribute(QLatin1StringView("numFmtId")).toInt());
    }
    m_kinds.clear();
    for (const int format : formatOfStyle)
        m_kinds.push_back(ownFormats.value(format, WorkbookDates::ofBuiltinFormat(format)));
    return part.status();
}

WorkbookDates::Kind XlsxStyles::kindOf(qsizetype style) const {
    return style >= 0 && style < qsizetype(m_kinds.size()) ? m_kinds[size_t(style)] : WorkbookDates::Kind::Number;
}

} // namespace cw::sheet
