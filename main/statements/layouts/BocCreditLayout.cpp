// 中国银行 credit card: 交易日, 银行记账日, 卡号后四位, 交易描述, 存入, 支出, 币种; money in and out
// in columns of their own.

#include "main/statements/layouts/LayoutRegistry.h"
#include "main/statements/layouts/MappedLayout.h"

namespace cw::import {

namespace {

bool matchesColumnRow(const ColumnTitles& t) {
    return t.has({"交易日"}) && t.has({"银行记账日"}) && t.has({"存入"}) && t.has({"支出"});
}

cw::Status readRows(const cw::sheet::Sheet& sheet, std::size_t columnRow, Statement& out) {
    const ColumnTitles t(sheet.rows[columnRow].cells);
    ColumnMapping m;
    m.date = t.find({"交易日"});
    m.income = t.find({"存入"});
    m.expense = t.find({"支出"});
    m.summary = t.find({"交易描述"});
    m.currency = t.find({"币种"});
    MappedRules rules;
    rules.spareDateColumn = t.find({"银行记账日"});
    return readMappedRows(sheet, columnRow, m, rules, out);
}

} // namespace

extern const StatementLayout kBocCreditLayout{
    .id = "中国银行信用卡",
    .caption = "中国银行信用卡",
    .source = "中国银行",
    .bank = "中国银行",
    .matches = &matchesColumnRow,
    .read = &readRows,
};

} // namespace cw::import
