// 中国银行 debit: 记账日期, 记账时间, 币别, 金额, 余额, 交易名称, 渠道, 网点名称, 附言, 对方账户名,
// 对方卡号/账号, 对方开户行, 借记卡号; one signed amount. Filler cells ("----------") are empty,
// and a 记账时间 that is no time (such files exist) leaves the row at its date.

#include "main/statements/layouts/LayoutRegistry.h"
#include "main/statements/layouts/MappedLayout.h"

namespace cw::import {

namespace {

bool matchesColumnRow(const ColumnTitles& t) {
    return t.has({"记账日期"}) && t.has({"记账时间"}) && t.has({"交易名称"}) && t.has({"金额"});
}

cw::Status readRows(const cw::sheet::Sheet& sheet, std::size_t columnRow, Statement& out) {
    const ColumnTitles t(sheet.rows[columnRow].cells);
    ColumnMapping m;
    m.date = t.find({"记账日期"});
    m.time = t.find({"记账时间"});
    m.amount = t.find({"金额"});
    m.balance = t.find({"余额"});
    m.summary = t.find({"交易名称"});
    m.counterparty = t.find({"对方账户名"});
    m.remark = t.find({"附言"});
    m.currency = t.find({"币别"});
    MappedRules rules;
    rules.lenientTime = true;
    return readMappedRows(sheet, columnRow, m, rules, out);
}

} // namespace

extern const StatementLayout kBocDebitLayout{
    .id = "中国银行借记卡",
    .caption = "中国银行借记卡",
    .source = "中国银行",
    .bank = "中国银行",
    .matches = &matchesColumnRow,
    .read = &readRows,
};

} // namespace cw::import
