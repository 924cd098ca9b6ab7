// 中信银行 credit card, an xls workbook: a title row "本期账单明细(人民币)", then 交易日期, 入账日期,
// 交易描述, 卡末四位, 交易币种, 结算币种, 交易金额, 结算金额; the settled amount counts, a positive
// one being spending.

#include "main/statements/layouts/LayoutRegistry.h"
#include "main/statements/layouts/MappedLayout.h"

namespace cw::import {

namespace {

bool matchesColumnRow(const ColumnTitles& t) {
    return t.has({"结算金额"}) && t.has({"结算币种"}) && t.has({"卡末四位"});
}

cw::Status readRows(const cw::sheet::Sheet& sheet, std::size_t columnRow, Statement& out) {
    const ColumnTitles t(sheet.rows[columnRow].cells);
    ColumnMapping m;
    m.date = t.find({"交易日期"});
    m.amount = t.find({"结算金额"});
    m.positiveIsExpense = true;
    m.summary = t.find({"交易描述"});
    m.currency = t.find({"结算币种"});
    MappedRules rules;
    rules.spareDateColumn = t.find({"入账日期"});
    return readMappedRows(sheet, columnRow, m, rules, out);
}

} // namespace

extern const StatementLayout kCiticCreditLayout{
    .id = "中信银行信用卡",
    .caption = "中信银行信用卡",
    .source = "中信银行",
    .bank = "中信银行",
    .matches = &matchesColumnRow,
    .read = &readRows,
};

} // namespace cw::import
