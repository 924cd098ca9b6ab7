#include "main/statements/StatementReader.h"

#include "main/statements/layouts/LayoutRegistry.h"
#include "main/statements/layouts/MappedLayout.h"

#include <algorithm>

namespace cw::import {

namespace {

// Names every known layout's source: "…它不是支付宝、微信支付或工商银行的账单。…"
QString unknownLayoutMessage() {
    QString sources;
    const auto layouts = knownLayouts();
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        if (i > 0)
            sources += i + 1 == layouts.size() ? QStringLiteral("或") : QStringLiteral("、");
        sources += QString::fromUtf8(layouts[i]->source);
    }
    return QStringLiteral("无法识别账单的格式：它不是%1的账单。请指定日期、金额等各列的含义。").arg(sources);
}

bool isDate(const QString& cell) {
    return parseStatementDate(cell, nullptr).has_value();
}

bool isAmount(const QString& cell) {
    return parseStatementAmount(cell).has_value();
}

bool looksLikeTitles(const QStringList& cells) {
    const auto titles =
        std::count_if(cells.begin(), cells.end(), [](const QString& c) { return !c.isEmpty(); });
    return titles >= 3 && std::none_of(cells.begin(), cells.end(),
                                       [](const QString& c) { return isDate(c) || isAmount(c); });
}

bool looksLikeData(const QStringList& cells) {
    for (qsizetype date = 0; date < cells.size(); ++date) {
        if (!isDate(cells[date]))
            continue;
        for (qsizetype amount = 0; amount < cells.size(); ++amount) {
            if (amount != date && isAmount(cells[amount]))
                return true;
        }
    }
    return false;
}

cw::Status readMapped(const cw::sheet::Sheet& sheet, const ColumnMapping& mapping, Statement& out) {
    if (!mapping.isUsable())
        return cw::Status::error(QStringLiteral("列的对应不完整：请指定日期列，以及金额列或收入、支出列。"));
    const int columnRow = findColumnRow(sheet);
    if (columnRow < 0)
        return cw::Status::error(QStringLiteral("文件中找不到列标题行，无法按自定义列读取。"));
    if (mapping.widestColumn() >= sheet.rows[columnRow].cells.size())
        return cw::Status::error(QStringLiteral("自定义列超出了文件的列数。"));
    return MappedLayout::read(sheet, std::size_t(columnRow), mapping, out);
}

cw::Status readKnown(const cw::sheet::Sheet& sheet, Statement& out) {
    for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
        const ColumnTitles titles(sheet.rows[i].cells);
        for (const StatementLayout* layout : knownLayouts()) {
            if (layout->matches(titles)) {
                out.layoutId = QString::fromUtf8(layout->id);
                out.layoutCaption = QString::fromUtf8(layout->caption);
                return layout->read(sheet, i, out);
            }
        }
    }
    return cw::Status::error(unknownLayoutMessage());
}

} // namespace

int findColumnRow(const cw::sheet::Sheet& sheet) {
    for (std::size_t i = 0; i + 1 < sheet.rows.size(); ++i) {
        if (looksLikeTitles(sheet.rows[i].cells) && looksLikeData(sheet.rows[i + 1].cells))
            return int(i);
    }
    return -1;
}

cw::Status readStatement(const cw::sheet::Sheet& sheet, const ColumnMapping* mapping, Statement& out) {
    out = Statement();
    const cw::Status s = mapping ? readMapped(sheet, *mapping, out) : readKnown(sheet, out);
    if (!s)
        out = Statement();
    return s;
}

bool isUnknownLayout(const cw::Status& status) {
    return !status && status.message() == unknownLayoutMessage();
}

} // namespace cw::import
