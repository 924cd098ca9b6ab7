// 浦发银行 debit, an xls workbook: a first row of account facts (账号, …, 日期范围, …), then 顺序号,
// 交易日期, 交易类型, 存入金额, 取出金额, 余额, 交易对手名称, 交易对手账号, 附言; the date cell holds
// the time too ("2025/12/03  14:06:51").

#include "main/statements/layouts/LayoutRegistry.h"
#include "main/statements/layouts/MappedLayout.h"

namespace cw::import {

namespace {

bool matchesColumnRow(const ColumnTitles& t) {
    return t.has({"顺序号"}) && t.has({"存入金额"}) && t.has({"取出金额"});
}

cw::Status readRows(const cw::sheet::Sheet& sheet, std::size_t columnRow, Statement& out) {
    const ColumnTitles t(sheet.rows[columnRow].cells);
    ColumnMapping m;
    m.date = t.find({"交易日期"});
    m.income = t.find({"存入金额"});
    m.expense = t.find({"取出金额"});
    m.balance = t.find({"余额"});
    m.summary = t.find({"交易类型"});
    m.counterparty = t.find({"交易对手名称"});
    m.remark = t.find({"附言"});
    const MappedRules rules;
    return readMappedRows(sheet, columnRow, m, rules, out);
}

} // namespace

extern const StatementLayout kSpdbDebitLayout{
    .id = "浦发银行借记卡",
    .caption = "浦发银行借记卡",
    .source = "浦发银行",
    .bank = "浦发银行",
    .matches = &matchesColumnRow,
    .read = &readRows,
};

} // namespace cw::import
