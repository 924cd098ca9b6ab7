// 建设银行 debit, an xls workbook: 记账日, 交易日期, 交易时间, 支出, 收入, 账户余额, 币种, 摘要,
// 对方账号, 对方户名, 交易地点; dates "20250101", money in and out in columns of their own.

#include "main/statements/layouts/LayoutRegistry.h"
#include "main/statements/layouts/MappedLayout.h"

namespace cw::import {

namespace {

bool matchesColumnRow(const ColumnTitles& t) {
    return t.has({"记账日"}) && t.has({"交易日期"}) && t.has({"交易时间"}) && t.has({"账户余额"});
}

cw::Status readRows(const cw::sheet::Sheet& sheet, std::size_t columnRow, Statement& out) {
    const ColumnTitles t(sheet.rows[columnRow].cells);
    ColumnMapping m;
    m.date = t.find({"交易日期"});
    m.time = t.find({"交易时间"});
    m.income = t.find({"收入"});
    m.expense = t.find({"支出"});
    m.balance = t.find({"账户余额"});
    m.summary = t.find({"摘要"});
    m.counterparty = t.find({"对方户名"});
    m.remark = t.find({"交易地点"});
    m.currency = t.find({"币种"});
    const MappedRules rules;
    return readMappedRows(sheet, columnRow, m, rules, out);
}

} // namespace

extern const StatementLayout kCcbDebitLayout{
    .id = "建设银行借记卡",
    .caption = "建设银行借记卡",
    .source = "建设银行",
    .bank = "建设银行",
    .matches = &matchesColumnRow,
    .read = &readRows,
};

} // namespace cw::import
