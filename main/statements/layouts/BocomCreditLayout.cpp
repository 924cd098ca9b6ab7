// 交通银行 credit card: 交易日期, 记账日期, 交易说明, 交易币种/金额, 入账币种/金额; amounts such as
// "CNY 123.18", "CNY13.50", "JPY 1000.00", of which the booked one (入账, in yuan) counts. A 交易说明
// starting with 退货 or 信用卡还款 is money in, the rest spending.

#include "main/statements/layouts/LayoutRegistry.h"
#include "main/statements/layouts/MappedLayout.h"

namespace cw::import {

namespace {

bool matchesColumnRow(const ColumnTitles& t) {
    return t.has({"交易说明"}) && t.has({"入账币种/金额"});
}

cw::Status readRows(const cw::sheet::Sheet& sheet, std::size_t columnRow, Statement& out) {
    const ColumnTitles t(sheet.rows[columnRow].cells);
    ColumnMapping m;
    m.date = t.find({"交易日期"});
    m.amount = t.find({"入账币种/金额"});
    m.positiveIsExpense = true;
    m.summary = t.find({"交易说明"});
    m.remark = t.find({"交易币种/金额"});
    MappedRules rules;
    rules.spareDateColumn = t.find({"记账日期"});
    rules.adjust = [](const RowCells&, StatementRow& row) {
        if (row.flow != Flow::Neutral && (row.item.startsWith(QStringLiteral("退货")) ||
                                          row.item.startsWith(QStringLiteral("信用卡还款"))))
            row.flow = Flow::In;
    };
    return readMappedRows(sheet, columnRow, m, rules, out);
}

} // namespace

extern const StatementLayout kBocomCreditLayout{
    .id = "交通银行信用卡",
    .caption = "交通银行信用卡",
    .source = "交通银行",
    .bank = "交通银行",
    .matches = &matchesColumnRow,
    .read = &readRows,
};

} // namespace cw::import
