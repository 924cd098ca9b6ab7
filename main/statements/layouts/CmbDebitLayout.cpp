// 招商银行 debit: 记账日期, 货币, 交易金额, 联机余额, 交易摘要, 对手信息, 客户摘要; one signed amount,
// written with thousands separators.

#include "main/statements/layouts/LayoutRegistry.h"
#include "main/statements/layouts/MappedLayout.h"

namespace cw::import {

namespace {

// All three titles must be present, or the row is left to the other layouts.
bool matchesColumnRow(const ColumnTitles& t) {
    return t.has({"记账日期"}) && t.has({"交易金额"}) && t.has({"联机余额"});
}

// positiveIsExpense is not set here, unlike the credit-card layouts, so the sign of 交易金额 is taken
// as written; 对手信息 becomes the counterparty and 客户摘要 the remark.
cw::Status readRows(const cw::sheet::Sheet& sheet, std::size_t columnRow, Statement& out) {
    const ColumnTitles t(sheet.rows[columnRow].cells);
    ColumnMapping m;
    m.date = t.find({"记账日期"});
    m.amount = t.find({"交易金额"});
    m.balance = t.find({"联机余额"});
    m.summary = t.find({"交易摘要"});
    m.counterparty = t.find({"对手信息"});
    m.remark = t.find({"客户摘要"});
    m.currency = t.find({"货币"});
    // No spare date column, lenient time or adjustment is set here.
    const MappedRules rules;
    return readMappedRows(sheet, columnRow, m, rules, out);
}

} // namespace

// The id stays fixed once files are imported through this layout.
extern const StatementLayout kCmbDebitLayout{
    .id = "招商银行借记卡",
    .caption = "招商银行借记卡",
    .source = "招商银行",
    .bank = "招商银行",
    .matches = &matchesColumnRow,
    .read = &readRows,
};

} // namespace cw::import
