// 广发银行 credit card: 交易日期, 入账日期, 交易摘要, 交易金额, 交易货币, 入账金额, 入账货币; dates
// "2025/01/05"; the booked amount counts, a positive one being spending.

#include "main/statements/layouts/LayoutRegistry.h"
#include "main/statements/layouts/MappedLayout.h"

namespace cw::import {

namespace {

bool matchesColumnRow(const ColumnTitles& t) {
    return t.has({"入账金额"}) && t.has({"入账货币"}) && t.has({"交易摘要"});
}

cw::Status readRows(const cw::sheet::Sheet& sheet, std::size_t columnRow, Statement& out) {
    const ColumnTitles t(sheet.rows[columnRow].cells);
    ColumnMapping m;
    m.date = t.find({"交易日期"});
    m.amount = t.find({"入账金额"});
    m.positiveIsExpense = true;
    m.summary = t.find({"交易摘要"});
    m.currency = t.find({"入账货币"});
    MappedRules rules;
    rules.spareDateColumn = t.find({"入账日期"});
    return readMappedRows(sheet, columnRow, m, rules, out);
}

} // namespace

extern const StatementLayout kCgbCreditLayout{
    .id = "广发银行信用卡",
    .caption = "广发银行信用卡",
    .source = "广发银行",
    .bank = "广发银行",
    .matches = &matchesColumnRow,
    .read = &readRows,
};

} // namespace cw::import
