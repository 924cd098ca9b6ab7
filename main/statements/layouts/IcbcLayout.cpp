#include "main/statements/layouts/IcbcLayout.h"

#include "main/statements/StatementAmount.h"
#include "main/statements/layouts/AmountColumns.h"

namespace cw::import {

namespace {

struct Columns {
    explicit Columns(const ColumnTitles& t)
        : date(t.find({"交易日期"})), summary(t.find({"摘要"})), place(t.find({"交易场所"})),
          balance(t.find({"余额", "账户余额"})), counterparty(t.find({"对方户名"})),
          account(t.find({"对方账户", "对方账号"})) {
        for (const auto& [in, out] :
             {std::pair{"记账金额(收入)", "记账金额(支出)"}, std::pair{"收入金额", "支出金额"},
              std::pair{"收入", "支出"}, std::pair{"交易金额(收入)", "交易金额(支出)"}}) {
            if (income < 0 && expense < 0) {
                income = t.find({in});
                expense = t.find({out});
            }
        }
    }
    int date, summary, place, balance, counterparty, account;
    int income = -1, expense = -1;
};

cw::Status readRow(const Columns& c, const RowCells& cells, StatementRow& row, bool& isRow) {
    if (cw::Status s = readInOutAmounts(cells, c.income, c.expense, row, isRow); !s || !isRow)
        return s;
    row.item = cells.field(c.summary);
    const QString place = cells.field(c.place);
    row.counterparty = cells.field(c.counterparty);
    QStringList remark;
    if (row.counterparty.isEmpty())
        row.counterparty = place;
    else if (!place.isEmpty())
        remark.append(place);
    if (!cells.field(c.account).isEmpty())
        remark.append(cells.field(c.account));
    row.remark = remark.join(QLatin1Char(' '));
    row.balance = parseStatementAmount(cells.text(c.balance));
    return cw::Status::ok();
}

} // namespace

bool IcbcLayout::matches(const ColumnTitles& t) {
    return t.has({"交易日期"}) && t.has({"摘要"}) && t.has({"交易场所"}) &&
           t.has({"记账金额(收入)", "收入金额", "收入", "交易金额(收入)"});
}

cw::Status IcbcLayout::read(const cw::sheet::Sheet& sheet, std::size_t columnRow, Statement& out) {
    return readTitledStatement(sheet, columnRow,
                               TitledLayout<Columns>{.name = QStringLiteral("工商银行"),
                                                     .readRow = &readRow,
                                                     .summaryColumn = &Columns::summary},
                               out);
}

} // namespace cw::import
