// 农业银行 debit: 交易日期, 交易时间, 交易摘要, 交易金额, 本次余额, 对手信息, 日志号, 交易渠道,
// 交易附言 (the 日志号 title may hold blanks); dates "20240101", times "123456", amounts signed with
// an explicit "+".

#include "main/statements/layouts/LayoutRegistry.h"
#include "main/statements/layouts/MappedLayout.h"

namespace cw::import {

namespace {

bool matchesColumnRow(const ColumnTitles& t) {
    return t.has({"交易日期"}) && t.has({"交易金额"}) && t.has({"本次余额"});
}

cw::Status readRows(const cw::sheet::Sheet& sheet, std::size_t columnRow, Statement& out) {
    const ColumnTitles t(sheet.rows[columnRow].cells);
    ColumnMapping m;
    m.date = t.find({"交易日期"});
    m.time = t.find({"交易时间"});
    m.amount = t.find({"交易金额"});
    m.balance = t.find({"本次余额"});
    m.summary = t.find({"交易摘要"});
    m.counterparty = t.find({"对手信息"});
    m.transactionNo = t.find({"日志号"});
    m.remark = t.find({"交易附言"});
    const MappedRules rules;
    return readMappedRows(sheet, columnRow, m, rules, out);
}

} // namespace

extern const StatementLayout kAbcDebitLayout{
    .id = "农业银行借记卡",
    .caption = "农业银行借记卡",
    .source = "农业银行",
    .bank = "农业银行",
    .matches = &matchesColumnRow,
    .read = &readRows,
};

} // namespace cw::import
