// 交通银行 debit: 序号, 交易日期, 交易时间, 交易类型, 借贷, 交易金额, 余额, 对方账号, 对方户名,
// 交易地点, 摘要; the amount is a size and the 借贷 column its direction ("借 Dr" out, "贷 Cr" in).

#include "main/statements/layouts/LayoutRegistry.h"
#include "main/statements/layouts/MappedLayout.h"

namespace cw::import {

namespace {

bool matchesColumnRow(const ColumnTitles& t) {
    return t.has({"借贷"}) && t.has({"交易金额"}) && t.has({"交易类型"});
}

cw::Status readRows(const cw::sheet::Sheet& sheet, std::size_t columnRow, Statement& out) {
    const ColumnTitles t(sheet.rows[columnRow].cells);
    ColumnMapping m;
    m.date = t.find({"交易日期"});
    m.time = t.find({"交易时间"});
    m.amount = t.find({"交易金额"});
    m.direction = t.find({"借贷"});
    m.balance = t.find({"余额"});
    m.summary = t.find({"交易类型"});
    m.counterparty = t.find({"对方户名"});
    m.remark = t.find({"摘要"});
    const MappedRules rules;
    return readMappedRows(sheet, columnRow, m, rules, out);
}

} // namespace

extern const StatementLayout kBocomDebitLayout{
    .id = "交通银行借记卡",
    .caption = "交通银行借记卡",
    .source = "交通银行",
    .bank = "交通银行",
    .matches = &matchesColumnRow,
    .read = &readRows,
};

} // namespace cw::import
