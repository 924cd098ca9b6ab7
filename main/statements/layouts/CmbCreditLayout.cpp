// 招商银行 credit card: a title such as "招商银行信用卡对账单（个人消费卡账户 2024年01月）", then
// 交易日, 记账日, 交易摘要, 人民币金额, 卡号末四位, 交易地金额. Dates are "MM/DD" with the year only
// in the title (a January statement's December rows are of the year before); an empty 交易日
// takes the 记账日. A positive amount is spending, a negative one (还款, 退款, 回馈金) money in.
// The amount where the card was used ("12.50(CN)") goes to the remark.

#include "main/statements/layouts/LayoutRegistry.h"
#include "main/statements/layouts/MappedLayout.h"

namespace cw::import {

namespace {

bool matchesColumnRow(const ColumnTitles& t) {
    return t.has({"交易日"}) && t.has({"记账日"}) && t.has({"人民币金额"});
}

cw::Status readRows(const cw::sheet::Sheet& sheet, std::size_t columnRow, Statement& out) {
    const ColumnTitles t(sheet.rows[columnRow].cells);
    ColumnMapping m;
    m.date = t.find({"交易日"});
    m.amount = t.find({"人民币金额"});
    m.positiveIsExpense = true;
    m.summary = t.find({"交易摘要"});
    m.remark = t.find({"交易地金额"});
    MappedRules rules;
    rules.spareDateColumn = t.find({"记账日"});
    return readMappedRows(sheet, columnRow, m, rules, out);
}

} // namespace

extern const StatementLayout kCmbCreditLayout{
    .id = "招商银行信用卡",
    .caption = "招商银行信用卡",
    .source = "招商银行",
    .bank = "招商银行",
    .matches = &matchesColumnRow,
    .read = &readRows,
};

} // namespace cw::import
