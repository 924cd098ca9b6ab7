// 工商银行: the CSV of its online bank, for debit and credit cards alike (交易日期, 摘要, 交易场所,
// separate income and expense columns, 余额, 对方户名 …), every column found by its title. The
// amounts booked to the account (记账金额(收入), 记账金额(支出)) are preferred to the amounts of the
// transaction, which are in its own currency; older files name them 收入金额/支出金额 or 收入/支出.
// The 合计 footer is no transaction; repayments and payments through a payment service are marked
// as every bank's rows are (PaymentSides.h). A balance that is no amount (a masked one) is left out.

#include "main/statements/PaymentSides.h"
#include "main/statements/StatementAmount.h"
#include "main/statements/layouts/AmountColumns.h"
#include "main/statements/layouts/LayoutRegistry.h"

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

// The columns as a person's mapping: income and expense apart.
ColumnMapping asMapping(const Columns& c) {
    ColumnMapping m;
    m.date = c.date;
    m.income = c.income;
    m.expense = c.expense;
    m.summary = c.summary;
    m.counterparty = c.counterparty;
    m.remark = c.place;
    m.balance = c.balance;
    return m;
}

bool matchesColumnRow(const ColumnTitles& t) {
    return t.has({"交易日期"}) && t.has({"摘要"}) && t.has({"交易场所"}) &&
           t.has({"记账金额(收入)", "收入金额", "收入", "交易金额(收入)"});
}

cw::Status readRows(const cw::sheet::Sheet& sheet, std::size_t columnRow, Statement& out) {
    return readTitledStatement(sheet, columnRow,
                               TitledLayout<Columns>{.readRow = &readRow,
                                                     .summaryColumn = &Columns::summary,
                                                     .lastPass = &markBankRows,
                                                     .mapping = &asMapping},
                               out);
}

} // namespace

extern const StatementLayout kIcbcLayout{
    .id = "工商银行",
    .caption = "工商银行",
    .source = "工商银行",
    .bank = "工商银行",
    .matches = &matchesColumnRow,
    .read = &readRows,
};

} // namespace cw::import
